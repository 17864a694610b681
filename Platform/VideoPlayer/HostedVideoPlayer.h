#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/VideoPlayer/MoviePlayerTypes.h"

class HttpSessionManager;
class HttpTask;

// The picture of a movie player. It shows as "movie player" with the address it plays, and a
// person taps it by that name.
class MoviePlayerView : public UIView {
public:
    MoviePlayerView();
    void describe(ScreenDescription& description) const override;

    std::string contentURL;

    std::string className() const override { return "MoviePlayerView"; }
};

// The video-hosting service's player: given the service's user id and key and a video id, it
// asks the video host (the bundle's "KAVOServiceURLs.video") for the play information with a real
// GET, and plays what it names as a movie player would.
//
// The play information is {"status": 0 when playable, "statusinfo": text, "url": the video's
// address, "duration": seconds}. A playable answer sets the content address before the
// play-address block gets {"status", "statusinfo"}; an unreadable answer, a transport failure
// or the time-out runs the failure block. Blocks run on the main loop, never after cancelling.
//
// Playing is headless: prepared content becomes playable on a later turn, with its duration
// known (0, unknown, for a length that is no number or longer than the clock can time); the
// position moves with the main loop's clock while playing and the player stops at the end (finish
// reason 0). Every change is posted as the movie player's notification with the player as object.
// Tests inject what the network and the decoder would cause (simulate...). Calls are recorded in
// CallRecorder (component "HostedVideoPlayer").
//
//   auto player = std::make_shared<HostedVideoPlayer>(userId, apiKey);
//   player->videoId = "cc-V701";
//   player->getPlayUrlsBlock = [](const Value& answer) { ... };
//   player->startRequestPlayInfo();
class HostedVideoPlayer : public Object {
public:
    HostedVideoPlayer(std::string userId, std::string apiKey);
    ~HostedVideoPlayer() override;

    std::string videoId;
    double timeoutSeconds = 10;
    std::function<void()> failBlock;
    std::function<void(const Value& answer)> getPlayUrlsBlock;

    void startRequestPlayInfo();
    void cancelRequestPlayInfo();

    const std::shared_ptr<MoviePlayerView>& view() const { return view_; }
    MPMovieScalingMode scalingMode = MPMovieScalingModeAspectFit;
    MPMovieControlStyle controlStyle = MPMovieControlStyleEmbedded;
    bool shouldAutoplay = true;
    const std::string& contentURL() const { return contentURL_; }
    // A new address (or none) stops what plays and forgets what was prepared.
    void setContentURL(const std::string& url);

    void prepareToPlay();
    void play();
    void pause();
    void stop();
    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    double duration() const { return duration_; }
    MPMoviePlaybackState playbackState() const { return playbackState_; }
    unsigned loadState() const { return loadState_; }

    // What the outside world would cause; each posts its notification.
    void simulateLoadState(unsigned state);
    void simulatePlaybackState(MPMoviePlaybackState state);
    void simulateDuration(double seconds);
    void simulateCurrentTime(double seconds);
    void simulateFinish(MPMovieFinishReason reason);

    std::string className() const override { return "HostedVideoPlayer"; }

private:
    void answerPlayInfo(const Value& reply);
    void becomePlayable();
    void setPlaybackState(MPMoviePlaybackState state);
    void scheduleEnd();
    void cancelEnd();
    void reachEnd();
    void post(const char* name, Value userInfo = Value());

    std::string userId_;
    std::string apiKey_;
    std::shared_ptr<MoviePlayerView> view_;
    std::unique_ptr<HttpSessionManager> session_;
    std::shared_ptr<HttpTask> playInfoTask_;
    std::string contentURL_;
    // What the play information said the content lasts.
    double announcedDuration_ = 0;
    double duration_ = 0;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    MPMoviePlaybackState playbackState_ = MPMoviePlaybackStateStopped;
    unsigned loadState_ = MPMovieLoadStateUnknown;
    // The position when playing last started, paused or was set, and the clock then.
    double position_ = 0;
    Clock::MonotonicTime positionTakenAt_;
    RunLoop::TimerId endTimer_ = 0;
};
