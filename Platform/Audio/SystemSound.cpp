/*
 * Records the sound's id as a call and plays nothing itself.
 */
#include "Platform/Audio/SystemSound.h"

#include "Platform/Components/CallRecorder.h"

void playSystemSound(SystemSoundId soundId) {
    CallRecorder::shared().record("Audio", "playSystemSound", Value::Dictionary{{"soundId", soundId}});
}
