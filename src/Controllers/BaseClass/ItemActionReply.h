#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Foundation/Value.h"
#include "Views/HorizontalImageButton.h"

// What a favourite or praise reply of the base commands does to the page's button, the page's
// flag and amount, and the shared counters: the button is enabled again; a refused change puts
// the button back as it was before the tap; an accepted one moves the shown number, the amount
// and the shared count by one (never below zero) and sets the shared flag. `addWord` is the
// reply's "method" of adding ("collect" or "praise").
void applyItemActionReply(const Value& reply, const char* addWord, HorizontalImageButton& button,
                          int64_t& viewModelFlag, std::optional<int64_t>& sharedFlag, int64_t& amount,
                          std::optional<int64_t>& sharedCount);
