#pragma once

#include <cstdint>

// Values the school's services give study items and their list requests.
namespace StudyValues {

// An item's file type.
inline constexpr int64_t kVideoFileType = 2;
inline constexpr int64_t kTestFileType = 3;
inline constexpr const char* kTestFileTypeText = "3";

// Where an item comes from, as favourites, praise and read logs name it.
inline constexpr const char* kClassSource = "class";
inline constexpr const char* kSubscriptionSource = "subscription";

// List request flags.
inline constexpr const char* kShowAll = "1";
inline constexpr const char* kNewestFirst = "1";

}  // namespace StudyValues
