/*
 * Stands in for the device's audio session with three remembered values behind one mutex. Each
 * change is recorded in CallRecorder before the lock is taken, then stored and reported as
 * successful where there is a result. Nothing links the values: activating the session does not
 * depend on its category or on remote-control events.
 */
#include "Platform/Audio/AudioSession.h"

#include "Platform/Components/CallRecorder.h"

namespace {

constexpr ComponentCalls kAudioCalls{"Audio"};

// Anything other than Playback is recorded as "soloAmbient", so a new category needs its own case
// here.
const char* categoryName(AudioSessionCategory category) {
    return category == AudioSessionCategory::Playback ? "playback" : "soloAmbient";
}

}  // namespace

AudioSession& AudioSession::shared() {
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(AudioSessionCategory category) {
    kAudioCalls.record("setCategory", Value::Dictionary{{"category", categoryName(category)}});
    std::lock_guard lock(mutex_);
    category_ = category;
    return true;
}

bool AudioSession::setActive(bool active) {
    kAudioCalls.record("setActive", Value::Dictionary{{"active", active}});
    std::lock_guard lock(mutex_);
    active_ = active;
    return true;
}

void AudioSession::beginReceivingRemoteControlEvents() {
    kAudioCalls.record("beginReceivingRemoteControlEvents");
    std::lock_guard lock(mutex_);
    remoteControlEvents_ = true;
}

AudioSessionCategory AudioSession::category() const {
    std::lock_guard lock(mutex_);
    return category_;
}

bool AudioSession::isActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

bool AudioSession::isReceivingRemoteControlEvents() const {
    std::lock_guard lock(mutex_);
    return remoteControlEvents_;
}

// The values match the member initialisers in the header; keep both in step.
void AudioSession::reset() {
    std::lock_guard lock(mutex_);
    category_ = AudioSessionCategory::SoloAmbient;
    active_ = false;
    remoteControlEvents_ = false;
}
