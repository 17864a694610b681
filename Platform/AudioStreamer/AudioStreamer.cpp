/*
 * Plays an item on the clock alone: it fetches the bytes, works out their length and then lets
 * time pass. fetch() leads to startPlaying(), which sets a main-loop timer for the end, and the
 * timer leads to finish(). The position is a stored base plus, while Playing, the time since that
 * base was taken, so each change of state or position must store a new base and set the timer
 * again or cancel it. The delegate is called synchronously from within these steps.
 */
#include "Platform/AudioStreamer/AudioStreamer.h"

#include <algorithm>
#include <chrono>

#include "Platform/AudioStreamer/Mp3Duration.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Http/HttpSessionManager.h"

namespace {

// The error code of a source that cannot be read.
constexpr int kDataSourceError = 1;

constexpr ComponentCalls kAudioStreamerCalls{"AudioStreamer"};

}  // namespace

AudioStreamer::AudioStreamer() {
    kAudioStreamerCalls.record("init");
}

AudioStreamer::~AudioStreamer() {
    cancelEnd();
}

void AudioStreamer::setDataSource(const AudioDataSource& source, const std::string& queueItemId) {
    kAudioStreamerCalls.record("setDataSource",
                               Value::Dictionary{{"url", source.url}, {"queueItemId", queueItemId}});
    url_ = source.url;
    queueItemId_ = queueItemId;
    fetch();
}

void AudioStreamer::play(const std::string& url) {
    kAudioStreamerCalls.record("play", Value::Dictionary{{"url", url}});
    url_ = url;
    // With no id given, the address serves as the queue item's id in the delegate calls.
    queueItemId_ = url;
    fetch();
}

void AudioStreamer::fetch() {
    cancelEnd();
    // Position and duration are cleared before Buffering is announced, so a delegate that reads
    // them in stateChanged sees 0 and not the previous item's values.
    position_ = 0;
    duration_ = 0;
    setState(AudioStreamerState::Buffering);
    // A fresh session: dropping the old one ends its fetch without a callback.
    session_ = std::make_unique<HttpSessionManager>();
    // The callbacks hold the player weakly, so a pending fetch does not keep it alive. This needs
    // the player to be owned by a shared_ptr; otherwise lock() finds nothing and the answer is
    // dropped.
    std::weak_ptr<AudioStreamer> weak = weak_from_this();
    session_->GETData(
        url_,
        [weak](int, const std::string& body) {
            auto self = weak.lock();
            if (!self) return;
            auto length = constantBitRateDuration(body);
            if (!length) {
                self->simulateError(kDataSourceError);
                return;
            }
            self->duration_ = *length;
            if (auto delegate = self->delegate())
                delegate->didFinishBufferingSourceWithQueueItemId(*self, self->queueItemId_);
            self->startPlaying();
        },
        [weak](int, const HttpError&) {
            if (auto self = weak.lock()) self->simulateError(kDataSourceError);
        });
}

void AudioStreamer::startPlaying() {
    // The base time is taken before Playing is set, because progress() starts to count from it as
    // soon as the state changes.
    positionTakenAt_ = Clock::monotonicNow();
    setState(AudioStreamerState::Playing);
    if (auto delegate = this->delegate()) delegate->didStartPlayingQueueItemId(*this, queueItemId_);
    scheduleEnd();
}

void AudioStreamer::pause() {
    kAudioStreamerCalls.record("pause");
    if (state_ != AudioStreamerState::Playing) return;
    // Must come before the state changes, since progress() adds the elapsed time only while
    // Playing. A base of 10 s taken 5 s ago is stored as 15.
    position_ = progress();
    cancelEnd();
    setState(AudioStreamerState::Paused);
}

void AudioStreamer::resume() {
    kAudioStreamerCalls.record("resume");
    if (state_ != AudioStreamerState::Paused) return;
    // Only the time is taken anew; position_ still holds the paused position, so the pause itself
    // is not counted.
    positionTakenAt_ = Clock::monotonicNow();
    setState(AudioStreamerState::Playing);
    scheduleEnd();
}

void AudioStreamer::stop() {
    kAudioStreamerCalls.record("stop");
    // Dropped even when already Stopped. Stopping reports stateChanged but not
    // didFinishPlayingQueueItemId, which comes from finish() alone.
    session_.reset();
    cancelEnd();
    if (state_ == AudioStreamerState::Stopped) return;
    position_ = 0;
    setState(AudioStreamerState::Stopped);
}

void AudioStreamer::seekToTime(double seconds) {
    kAudioStreamerCalls.record("seekToTime", Value::Dictionary{{"seconds", seconds}});
    // With a duration of 95, a seek to 120 lands on 95; while the duration is unknown (0), any
    // seek lands on 0.
    position_ = std::clamp(seconds, 0.0, std::max(duration_, 0.0));
    positionTakenAt_ = Clock::monotonicNow();
    if (state_ == AudioStreamerState::Playing) scheduleEnd();
}

double AudioStreamer::progress() const {
    if (state_ != AudioStreamerState::Playing) return position_;
    double now = position_ + Clock::secondsSince(positionTakenAt_);
    return duration_ > 0 ? std::min(now, duration_) : now;
}

void AudioStreamer::simulateState(AudioStreamerState state) {
    // Fixes the position reached under the old state before the new one decides whether time goes
    // on counting.
    position_ = progress();
    positionTakenAt_ = Clock::monotonicNow();
    cancelEnd();
    setState(state);
    if (state == AudioStreamerState::Playing) scheduleEnd();
}

void AudioStreamer::simulateProgress(double seconds) {
    position_ = std::max(0.0, seconds);
    positionTakenAt_ = Clock::monotonicNow();
    if (state_ == AudioStreamerState::Playing) scheduleEnd();
}

void AudioStreamer::simulateDuration(double seconds) {
    duration_ = std::max(0.0, seconds);
    if (state_ == AudioStreamerState::Playing) scheduleEnd();
}

void AudioStreamer::simulateError(int errorCode) {
    session_.reset();
    cancelEnd();
    setState(AudioStreamerState::Error);
    if (auto delegate = this->delegate()) delegate->unexpectedError(*this, errorCode);
}

void AudioStreamer::simulateEnd() {
    finish(AudioStreamerStopReason::Eof);
}

void AudioStreamer::setState(AudioStreamerState state) {
    AudioStreamerState previous = state_;
    state_ = state;
    if (auto delegate = this->delegate()) delegate->stateChanged(*this, state, previous);
}

void AudioStreamer::scheduleEnd() {
    cancelEnd();
    if (duration_ <= 0) return;
    // A length past what the clock can time has no end to wait for, as a length of 0 has none.
    auto left = Clock::durationFromSeconds(std::max(0.0, duration_ - progress()));
    if (!left) return;
    std::weak_ptr<AudioStreamer> weak = weak_from_this();
    endTimer_ = RunLoop::main().schedule(*left, [weak] {
        if (auto self = weak.lock()) {
            // The timer has fired, so its id is forgotten before finish() calls cancelEnd(), which
            // would otherwise cancel a spent id.
            self->endTimer_ = 0;
            self->finish(AudioStreamerStopReason::Eof);
        }
    });
}

void AudioStreamer::cancelEnd() {
    if (endTimer_ != 0) RunLoop::main().cancel(endTimer_);
    endTimer_ = 0;
}

void AudioStreamer::finish(AudioStreamerStopReason reason) {
    cancelEnd();
    // At the end of the item the exact duration is reported, not a clock reading. It is taken
    // before the lines below clear the position and leave Playing.
    double reached = reason == AudioStreamerStopReason::Eof ? duration_ : progress();
    position_ = 0;
    setState(AudioStreamerState::Stopped);
    if (auto delegate = this->delegate())
        delegate->didFinishPlayingQueueItemId(*this, queueItemId_, reason, reached, duration_);
}
