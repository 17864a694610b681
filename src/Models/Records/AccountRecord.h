#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/CoreData/Entity.h"
#include "Platform/Foundation/DateFormatter.h"

// The signed-in account; one row per `userId`.
class AccountRecord : public Entity<AccountRecord> {
public:
    static const EntityDescription& entityDescription();

    // `type` of an account with no student code bound; binding one stores `boundType`.
    static constexpr int64_t unboundType = 5;
    static constexpr int64_t boundType = 1;

    // A new "yyyy/MM/dd" formatter in the device's time zone on every call.
    DateFormatter dateFormatter() const { return DateFormatter("yyyy/MM/dd"); }
    // The bind date as "yyyy/MM/dd" for the personal-information page (the store keeps the date
    // itself); the empty text when there is none.
    std::string getBindDateStr() const;

    std::string accessToken;
    std::optional<Clock::TimePoint> accessTokenExpireTime;
    std::string email;
    std::string hideEmail;
    std::string hideMobile;
    std::optional<Clock::TimePoint> lastLoginTime;
    std::string loginToken;
    std::string mobile;
    std::string nickName;
    std::string sign;
    std::string userId;
    std::string code;
    int64_t type = 0;
    int64_t schoolId = 0;
    std::optional<Clock::TimePoint> bindDate;
    std::string studentName;
    std::string realId;
    std::string portraitUrl;
};
