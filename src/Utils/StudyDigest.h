#pragma once

#include <optional>
#include <string>

#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/HomePageRecord.h"

// Where one study list keeps its line of the study hub's digest in HomePageRecord.
struct StudyDigestFields {
    std::string HomePageRecord::*message;
    std::optional<Clock::TimePoint> HomePageRecord::*time;
    std::string HomePageRecord::*count;
};

// Writes a list's newest item (its name and "yyyy-MM-dd HH:mm:ss" time) into the user's digest
// row with the count "0", in a background save; nothing when the time does not parse or the user
// has no digest row.
void saveStudyDigest(const std::string& userId, const StudyDigestFields& fields, const std::string& message,
                     const std::string& time);
// Sets a list's current generation stamp in the user's CacheInfoRecord, made when missing, in a
// background save.
void saveCurrentGenerationStamp(const std::string& userId, std::string CacheInfoRecord::*currentStamp,
                                const std::string& stamp);
