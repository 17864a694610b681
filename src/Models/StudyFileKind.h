#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How a tapped study file opens, by its kind: file type 3 is a test, else 2 a video, else an
// audio extension an audio lesson, and anything else a document.
enum class StudyFileKind { Test, Video, Audio, Document };
StudyFileKind studyFileKindOf(const std::optional<int64_t>& fileType, const std::string& extension);

// Only "mp3" and "wma", written exactly so, play on the audio page.
bool isAudioExtension(const std::string& extension);
