/*
 * Settles the button, the page's values and the shared counters after a reply; a refused change
 * stops before any count moves.
 */
#include "Controllers/BaseClass/ItemActionReply.h"

#include "Models/Items/ViewInteractiveModel.h"

void applyItemActionReply(const Value& reply, const char* addWord, HorizontalImageButton& button,
                          int64_t& viewModelFlag, std::optional<int64_t>& sharedFlag, int64_t& amount,
                          std::optional<int64_t>& sharedCount) {
    bool adding = reply["method"].string() == addWord;
    bool success = reply["isSuccess"].string() == "1";
    button.setEnabled(true);
    // An accepted add or a refused removal leaves it set; the other two cases leave it unset.
    bool nowSet = adding == success;
    button.setIsSelect(nowSet);
    viewModelFlag = nowSet ? 1 : 0;
    if (!success) return;
    sharedFlag = viewModelFlag;
    int64_t step = adding ? 1 : -1;
    button.setAmount(static_cast<uint64_t>(countAfterStep(static_cast<int64_t>(button.amount()), step)));
    // Steps from the shared count, not the button's number; a missing count starts at 0.
    amount = countAfterStep(sharedCount.value_or(0), step);
    sharedCount = amount;
}
