#pragma once

#include <string>

#include "Models/Records/HomePageRecord.h"

// The study hub's summary row of a user and the digests a new one starts with. The study hub makes
// it on first use, and so does the chat data source when a message comes in first, each in its own
// save: the saves run one after another, so the user gets one row and the message its digest.
namespace StudySummaryRow {

inline constexpr const char* kSystemDigest = "欢迎来到青石坊卡沃课~";
inline constexpr const char* kDataDigest = "据说：青石坊是资料制造狂";
inline constexpr const char* kExamDigest = "据说：做了测试能知道上哪所大学";
inline constexpr const char* kVideoDigest = "据说：有了spoc提分不是问题";
inline constexpr const char* kPrivateDigest = "一心只读圣贤书？来聊聊";
inline constexpr const char* kNothingNew = "0";

// The user's row in `context`, made with the default digests and counts when there is none.
HomePageRecord::Ptr findOrMake(Context& context, const std::string& userId);

}  // namespace StudySummaryRow
