#pragma once

#include <cstdint>

using SystemSoundId = uint32_t;

// Plays one of the device's system sounds (or vibrates); recorded in CallRecorder as
// "Audio.playSystemSound" with its id.
void playSystemSound(SystemSoundId soundId);
