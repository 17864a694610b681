#pragma once

#include <optional>
#include <string>

#include "Models/RequestModels.h"
#include "Platform/Foundation/Value.h"

// What the comment screen reads and writes of the item it discusses, by the item's kind: where
// its comments live, what its favourite and praise requests carry, and its flags and counts.

// The comments' home of one item; `resourceType` 1 to 7 names the kind of item.
struct DiscussSource {
    int resourceType = 0;
    std::string sourceId;
    std::string sourceType;
    std::string sourceAttribute;
};

// None for an item of another kind.
std::optional<DiscussSource> discussSourceOf(const Value& item);

// Fill the request for the item by its kind and return true; an item of another kind leaves the
// request as it was and gives false. `method` is the caller's.
bool fillCollectRequest(const Value& item, CollectRequestModel& request);
bool fillPraiseRequest(const Value& item, PraiseRequestModel& request);

enum class ItemToggle { Favourite, Praise };

// Sets the item's favourite or praise flag; with `countStep` its count moves by that much too
// (never below 0). Gives the item's count afterwards, or none for an item of another kind.
std::optional<int64_t> setItemToggle(const Value& item, ItemToggle toggle, bool on, int countStep);
