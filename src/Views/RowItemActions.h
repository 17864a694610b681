#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Command.h"
#include "Platform/UIKit/UIButton.h"
#include "Views/HorizontalImageButton.h"

// How a study row's favourite and praise buttons run the base view model's commands and take
// their answers ({"method": "cancel" when taking back, "isSuccess": "1" on success}).
namespace RowItemActions {

struct Outcome {
    bool adding = false;
    bool success = false;
    // A refused change leaves the flag as it was before the tap.
    bool nowSet() const { return adding == success; }
    int64_t step() const { return success ? (adding ? 1 : -1) : 0; }
};

// Runs `command` with `request`, the button disabled until the answer, which goes to `onOutcome`
// and then shows on the button (selected for a favourite; lit and counted for a praise). A
// command that fails only enables the button again.
void runFavourite(Command& command, const Value& request, const std::shared_ptr<UIButton>& button,
                  std::function<void(Outcome)> onOutcome);
void runPraise(Command& command, const Value& request, const std::shared_ptr<HorizontalImageButton>& button,
               std::function<void(Outcome)> onOutcome);

// The answer on the item: its flag, and its count moved by one (never below zero) on success.
template <class Item>
void storeFavourite(Item& item, Outcome outcome) {
    item.hasStored = outcome.nowSet() ? 1 : 0;
    if (outcome.success) item.storedCount = countAfterStep(item.storedCount.value_or(0), outcome.step());
}
template <class Item>
void storePraise(Item& item, Outcome outcome) {
    item.hasPraised = outcome.nowSet() ? 1 : 0;
    if (outcome.success) item.praisedCount = countAfterStep(item.praisedCount.value_or(0), outcome.step());
}

}  // namespace RowItemActions
