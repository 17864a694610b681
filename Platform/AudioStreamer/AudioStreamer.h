#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"

class AudioStreamer;
class HttpSessionManager;

enum class AudioStreamerState { Ready, Buffering, Playing, Paused, Stopped, Error, Disposed };
enum class AudioStreamerStopReason { None, Eof, UserAction, Error, Disposed };

// What the player tells the object that plays through it; on the main loop.
class AudioStreamerDelegate {
public:
    virtual ~AudioStreamerDelegate() = default;
    virtual void stateChanged(AudioStreamer& player, AudioStreamerState state,
                              AudioStreamerState previous) = 0;
    virtual void unexpectedError(AudioStreamer& player, int errorCode) = 0;
    virtual void didStartPlayingQueueItemId(AudioStreamer& player, const std::string& queueItemId) = 0;
    virtual void didFinishBufferingSourceWithQueueItemId(AudioStreamer& player,
                                                         const std::string& queueItemId) = 0;
    virtual void didFinishPlayingQueueItemId(AudioStreamer& player, const std::string& queueItemId,
                                             AudioStreamerStopReason reason, double progress,
                                             double duration) = 0;
};

// Where an item's bytes come from.
struct AudioDataSource {
    std::string url;
};

// A streaming audio player. Setting an item starts it: the player buffers while it fetches the
// address for real, then plays; the duration comes from the first frame of a constant-bit-rate
// MP3 and the length, 0 until known. The position moves with the main loop's clock while playing
// and the item ends (reason Eof, state Stopped) at its duration. A missing file or a failed fetch
// is an error (state Error, unexpectedError). Tests inject what decoding and the network would
// cause (simulate...). Calls are recorded in CallRecorder (component "AudioStreamer").
//
//   auto player = std::make_shared<AudioStreamer>();
//   player->setDelegate(page);
//   player->setDataSource(AudioStreamer::dataSourceFromURL(url), url);
class AudioStreamer : public std::enable_shared_from_this<AudioStreamer> {
public:
    AudioStreamer();
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    static AudioDataSource dataSourceFromURL(const std::string& url) { return AudioDataSource{url}; }

    void setDelegate(std::weak_ptr<AudioStreamerDelegate> delegate) { delegate_ = std::move(delegate); }
    void setDataSource(const AudioDataSource& source, const std::string& queueItemId);
    // The address again, from its start.
    void play(const std::string& url);
    void pause();
    void resume();
    void stop();
    void seekToTime(double seconds);

    double progress() const;
    double duration() const { return duration_; }
    AudioStreamerState state() const { return state_; }

    // What the outside world would cause.
    void simulateState(AudioStreamerState state);
    void simulateProgress(double seconds);
    void simulateDuration(double seconds);
    void simulateError(int errorCode);
    void simulateEnd();

private:
    void fetch();
    void startPlaying();
    void setState(AudioStreamerState state);
    void scheduleEnd();
    void cancelEnd();
    void finish(AudioStreamerStopReason reason);
    std::shared_ptr<AudioStreamerDelegate> delegate() const { return delegate_.lock(); }

    std::weak_ptr<AudioStreamerDelegate> delegate_;
    std::unique_ptr<HttpSessionManager> session_;
    std::string url_;
    std::string queueItemId_;
    AudioStreamerState state_ = AudioStreamerState::Ready;
    double duration_ = 0;
    double position_ = 0;
    Clock::MonotonicTime positionTakenAt_;
    RunLoop::TimerId endTimer_ = 0;
};
