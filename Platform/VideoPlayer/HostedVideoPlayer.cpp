/*
 * Asks the video host for a video's play information and then acts out playback with no decoder:
 * state, position and end come from the clock and the main run loop. An answer sets the content
 * address, preparing makes it playable on a later turn, and playing sets a timer for the time
 * left. While playing, the position is a stored base plus the clock time since it was taken, so
 * code that moves the base also takes the clock again and resets the timer. Requests, preparation
 * and notifications use shared_from_this(), so a shared_ptr must own the player.
 */
#include "Platform/VideoPlayer/HostedVideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Http/FormEncoding.h"
#include "Platform/Http/HttpSessionManager.h"

namespace {

constexpr const char* kPlayInfoPath = "/api/video/playinfo";

constexpr ComponentCalls kVideoPlayerCalls{"HostedVideoPlayer"};

// A length in seconds as the player keeps it: 0, the length of content not known yet, for one that
// is no number, fails Value's check or is longer than the clock can time.
double lengthOf(const Value& seconds) {
    // A negative length also ends as 0, so -5 counts as not known.
    auto length = seconds.numberAs<double>();
    if (!length || !Clock::durationFromSeconds(*length)) return 0;
    return std::max(0.0, *length);
}

std::string hex(const Bytes& bytes) {
    std::string text;
    // Two digits and the closing null: byte 10 becomes "0A".
    char pair[3];
    for (uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// The host checks the query by a digest salted with the key; the key itself never travels.
std::string signedQuery(const std::string& userId, const std::string& videoId, const std::string& apiKey) {
    std::string query = formURLEncodedBody({{"userid", userId}, {"videoid", videoId}}) +
                        "&time=" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                     Clock::now().time_since_epoch())
                                                     .count());
    // The digest covers the query exactly as it is sent, encoding and time included, so changing
    // the order or form of the fields changes the hash.
    auto digest = md5Digest(bytesFromString(query + "&salt=" + apiKey));
    return query + "&hash=" + (digest ? hex(*digest) : "");
}

}  // namespace

MoviePlayerView::MoviePlayerView() {
    setAccessibilityLabel("movie player");
}

void MoviePlayerView::describe(ScreenDescription& description) const {
    description.addLine("movie player " + quotedForDescription(contentURL));
}

HostedVideoPlayer::HostedVideoPlayer(std::string userId, std::string apiKey)
    : userId_(std::move(userId)), apiKey_(std::move(apiKey)), view_(std::make_shared<MoviePlayerView>()) {
    kVideoPlayerCalls.record("initWithUserId", Value::Dictionary{{"userId", userId_}});
}

// Only the timer is dropped here. stop() could post a notification, which needs
// shared_from_this(), and that throws once the last owner is gone.
HostedVideoPlayer::~HostedVideoPlayer() {
    cancelEnd();
}

void HostedVideoPlayer::startRequestPlayInfo() {
    kVideoPlayerCalls.record("startRequestPlayInfo",
                             Value::Dictionary{{"videoId", videoId}, {"timeout", timeoutSeconds}});
    // A fresh session per request: dropping the old one ends its request without a callback.
    session_ = std::make_unique<HttpSessionManager>();
    // Whole milliseconds: 2.5 seconds becomes 2500, and a smaller fraction is cut off.
    session_->setTimeoutInterval(std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000)));
    std::string url = Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.video") + kPlayInfoPath +
                      "?" + signedQuery(userId_, videoId, apiKey_);
    std::weak_ptr<HostedVideoPlayer> weak = std::static_pointer_cast<HostedVideoPlayer>(shared_from_this());
    playInfoTask_ = session_->GET(
        url,
        [weak](int, const Value& reply) {
            if (auto self = weak.lock()) self->answerPlayInfo(reply);
        },
        [weak](int, const HttpError&) {
            auto self = weak.lock();
            if (self && self->failBlock) self->failBlock();
        });
}

void HostedVideoPlayer::cancelRequestPlayInfo() {
    kVideoPlayerCalls.record("cancelRequestPlayInfo");
    playInfoTask_.reset();
    session_.reset();
}

void HostedVideoPlayer::answerPlayInfo(const Value& reply) {
    // Only an answer that is no dictionary counts as a failure. A dictionary with another status
    // leaves the content as it was and still reaches getPlayUrlsBlock, which must look at the
    // status.
    if (!reply.isDictionary()) {
        if (failBlock) failBlock();
        return;
    }
    // A status that fails Value's check is no status, not the 0 of a playable answer.
    if (!reply["status"].isNull() && reply["status"].numberAs<int64_t>() == 0) {
        setContentURL(reply["url"].string());
        // Kept apart from duration_, which setContentURL has just cleared; becomePlayable copies
        // it over once the content is ready.
        announcedDuration_ = lengthOf(reply["duration"]);
    }
    if (getPlayUrlsBlock)
        getPlayUrlsBlock(
            Value::Dictionary{{"status", reply["status"]}, {"statusinfo", reply["statusinfo"].string()}});
}

void HostedVideoPlayer::setContentURL(const std::string& url) {
    kVideoPlayerCalls.record("setContentURL", Value::Dictionary{{"url", url}});
    // Stops before the address changes, so the state change is posted while the player still holds
    // the old one.
    if (playbackState_ != MPMoviePlaybackStateStopped) stop();
    contentURL_ = url;
    view_->contentURL = url;
    prepared_ = false;
    playWhenPrepared_ = false;
    duration_ = 0;
    position_ = 0;
    loadState_ = MPMovieLoadStateUnknown;
}

void HostedVideoPlayer::prepareToPlay() {
    kVideoPlayerCalls.record("prepareToPlay");
    if (contentURL_.empty() || prepared_) return;
    std::weak_ptr<HostedVideoPlayer> weak = std::static_pointer_cast<HostedVideoPlayer>(shared_from_this());
    std::string url = contentURL_;
    // Several calls may queue before the turn comes; the first to run sets prepared_ and the
    // others then do nothing. The address is compared so that a turn queued for an earlier one
    // can't prepare its successor.
    dispatchMain([weak, url] {
        auto self = weak.lock();
        if (self && self->contentURL_ == url && !self->prepared_) self->becomePlayable();
    });
}

void HostedVideoPlayer::becomePlayable() {
    // Set before play() below, which would otherwise ask for preparation again instead of
    // starting. The duration is also in place by then, so scheduleEnd can time the end.
    prepared_ = true;
    loadState_ = MPMovieLoadStatePlayable | MPMovieLoadStatePlaythroughOK;
    post(MPMoviePlayerLoadStateDidChangeNotification);
    duration_ = announcedDuration_;
    post(MPMovieDurationAvailableNotification);
    if (shouldAutoplay || playWhenPrepared_) play();
}

void HostedVideoPlayer::play() {
    kVideoPlayerCalls.record("play");
    if (!prepared_) {
        // Remembered so that becomePlayable starts playback even when shouldAutoplay is false;
        // stop() or a new address forgets it.
        playWhenPrepared_ = true;
        prepareToPlay();
        return;
    }
    if (playbackState_ == MPMoviePlaybackStatePlaying) return;
    // Playing again after the end starts over: at 90 of 90 seconds the position returns to 0.
    if (duration_ > 0 && position_ >= duration_) position_ = 0;
    positionTakenAt_ = Clock::monotonicNow();
    setPlaybackState(MPMoviePlaybackStatePlaying);
    scheduleEnd();
}

void HostedVideoPlayer::pause() {
    kVideoPlayerCalls.record("pause");
    if (playbackState_ != MPMoviePlaybackStatePlaying) return;
    // Read while the state is still playing; after the change, currentPlaybackTime() would leave
    // out the time since the base was taken.
    position_ = currentPlaybackTime();
    cancelEnd();
    setPlaybackState(MPMoviePlaybackStatePaused);
}

void HostedVideoPlayer::stop() {
    kVideoPlayerCalls.record("stop");
    cancelEnd();
    playWhenPrepared_ = false;
    position_ = 0;
    // Stopping a stopped player posts nothing, though it still rewinds and forgets a waiting
    // play().
    if (playbackState_ != MPMoviePlaybackStateStopped) setPlaybackState(MPMoviePlaybackStateStopped);
}

double HostedVideoPlayer::currentPlaybackTime() const {
    if (playbackState_ != MPMoviePlaybackStatePlaying) return position_;
    // With a base of 30 taken 5 seconds ago this gives 35, or 33 if the content lasts 33. An
    // unknown duration sets no limit.
    double now = position_ + Clock::secondsSince(positionTakenAt_);
    return duration_ > 0 ? std::min(now, duration_) : now;
}

void HostedVideoPlayer::setCurrentPlaybackTime(double seconds) {
    kVideoPlayerCalls.record("setCurrentPlaybackTime", Value::Dictionary{{"seconds", seconds}});
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. While the
    // duration is 0 the position can only be 0.
    position_ = std::clamp(seconds, 0.0, std::max(duration_, 0.0));
    positionTakenAt_ = Clock::monotonicNow();
    if (playbackState_ == MPMoviePlaybackStatePlaying) scheduleEnd();
}

void HostedVideoPlayer::simulateLoadState(unsigned state) {
    loadState_ = state;
    post(MPMoviePlayerLoadStateDidChangeNotification);
}

void HostedVideoPlayer::simulatePlaybackState(MPMoviePlaybackState state) {
    // Settles the position under the old state first: playing from 10 for 4 seconds and then
    // pausing holds 14.
    position_ = currentPlaybackTime();
    positionTakenAt_ = Clock::monotonicNow();
    cancelEnd();
    setPlaybackState(state);
    if (state == MPMoviePlaybackStatePlaying) scheduleEnd();
}

void HostedVideoPlayer::simulateDuration(double seconds) {
    duration_ = lengthOf(seconds);
    post(MPMovieDurationAvailableNotification);
    if (playbackState_ == MPMoviePlaybackStatePlaying) scheduleEnd();
}

void HostedVideoPlayer::simulateCurrentTime(double seconds) {
    // Has no upper limit here: 75 in content of 60 seconds leaves no time, so while playing the
    // end is scheduled with no delay.
    position_ = std::max(0.0, seconds);
    positionTakenAt_ = Clock::monotonicNow();
    if (playbackState_ == MPMoviePlaybackStatePlaying) scheduleEnd();
}

void HostedVideoPlayer::simulateFinish(MPMovieFinishReason reason) {
    cancelEnd();
    // Keeps the place reached, where stop() would rewind, and must come before the state changes.
    // The finish is posted last, when the player already counts as stopped.
    position_ = currentPlaybackTime();
    playbackState_ = MPMoviePlaybackStateStopped;
    post(MPMoviePlayerPlaybackStateDidChangeNotification);
    post(MPMoviePlayerPlaybackDidFinishNotification,
         Value::Dictionary{{MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(reason)}});
}

void HostedVideoPlayer::setPlaybackState(MPMoviePlaybackState state) {
    playbackState_ = state;
    post(MPMoviePlayerPlaybackStateDidChangeNotification);
}

void HostedVideoPlayer::scheduleEnd() {
    // Drops the earlier timer first, so at most one end is pending. At 30 of 90 seconds the new
    // one is set for 60; with no known duration there is none, and playing goes on until something
    // else stops it.
    cancelEnd();
    if (duration_ <= 0) return;
    auto left = Clock::durationFromSeconds(std::max(0.0, duration_ - currentPlaybackTime()));
    if (!left) return;
    std::weak_ptr<HostedVideoPlayer> weak = std::static_pointer_cast<HostedVideoPlayer>(shared_from_this());
    endTimer_ = RunLoop::main().schedule(*left, [weak] {
        if (auto self = weak.lock()) self->reachEnd();
    });
}

void HostedVideoPlayer::cancelEnd() {
    // An id of 0 means no timer is pending.
    if (endTimer_ != 0) RunLoop::main().cancel(endTimer_);
    endTimer_ = 0;
}

void HostedVideoPlayer::reachEnd() {
    // This timer has already fired, so its id is cleared before simulateFinish calls cancelEnd.
    endTimer_ = 0;
    position_ = duration_;
    simulateFinish(MPMovieFinishReasonPlaybackEnded);
}

void HostedVideoPlayer::post(const char* name, Value userInfo) {
    NotificationCenter::defaultCenter().postNotificationName(name, shared_from_this(), std::move(userInfo));
}
