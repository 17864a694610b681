#pragma once

#include <mutex>

enum class AudioSessionCategory {
    SoloAmbient,
    Playback,
};

// The process's audio session: its category, whether it is active, and whether the app
// receives remote-control events (the lock screen's and headset's play and pause). Calls are
// recorded in CallRecorder (component "Audio").
class AudioSession {
public:
    static AudioSession& shared();

    // Both answer whether the change took; the headless session always takes it.
    bool setCategory(AudioSessionCategory category);
    bool setActive(bool active);
    void beginReceivingRemoteControlEvents();

    AudioSessionCategory category() const;
    bool isActive() const;
    bool isReceivingRemoteControlEvents() const;

    void reset();

private:
    AudioSession() = default;

    mutable std::mutex mutex_;
    AudioSessionCategory category_ = AudioSessionCategory::SoloAmbient;
    bool active_ = false;
    bool remoteControlEvents_ = false;
};
