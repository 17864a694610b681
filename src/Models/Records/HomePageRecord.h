#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// The study hub's five digests of one user (`myId`): message, time of the newest item, count as text.
class HomePageRecord : public OwnedEntity<HomePageRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string systemMessage;
    std::optional<Clock::TimePoint> systemTime;
    std::string systemCount;
    std::string dataMessage;
    std::optional<Clock::TimePoint> dataTime;
    std::string dataCount;
    std::string videoMessage;
    std::optional<Clock::TimePoint> videoTime;
    std::string videoCount;
    std::string examMessage;
    std::optional<Clock::TimePoint> examTime;
    std::string examCount;
    std::string privateMessage;
    std::optional<Clock::TimePoint> privateTime;
    std::string privateCount;
};
