/*
 * Describes the account's stored attributes and formats its bind date for display. Unlike the
 * other records here, an account is identified by `userId` and has no `myId` owner.
 */
#include "Models/Records/AccountRecord.h"

const EntityDescription& AccountRecord::entityDescription() {
    static const EntityDescription entity = EntityDescription::describe<AccountRecord>(
        "AccountRecord",
        {STORE_ATTRIBUTE(AccountRecord, accessToken), STORE_ATTRIBUTE(AccountRecord, accessTokenExpireTime),
         STORE_ATTRIBUTE(AccountRecord, email), STORE_ATTRIBUTE(AccountRecord, hideEmail),
         STORE_ATTRIBUTE(AccountRecord, hideMobile), STORE_ATTRIBUTE(AccountRecord, lastLoginTime),
         STORE_ATTRIBUTE(AccountRecord, loginToken), STORE_ATTRIBUTE(AccountRecord, mobile),
         STORE_ATTRIBUTE(AccountRecord, nickName), STORE_ATTRIBUTE(AccountRecord, sign),
         STORE_ATTRIBUTE(AccountRecord, userId), STORE_ATTRIBUTE(AccountRecord, code),
         STORE_ATTRIBUTE(AccountRecord, type), STORE_ATTRIBUTE(AccountRecord, schoolId),
         STORE_ATTRIBUTE(AccountRecord, bindDate), STORE_ATTRIBUTE(AccountRecord, studentName),
         STORE_ATTRIBUTE(AccountRecord, realId), STORE_ATTRIBUTE(AccountRecord, portraitUrl)});
    return entity;
}

std::string AccountRecord::getBindDateStr() const {
    // The optional is tested before it is read, since an account may have no bind date. The day
    // shown follows the device's time zone, so an instant near midnight can give different days on
    // different devices.
    return bindDate ? dateFormatter().stringFromDate(Date(*bindDate)) : "";
}
