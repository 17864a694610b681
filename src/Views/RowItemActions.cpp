/*
 * Runs one request for a row's toggle button and applies the answer. Both public functions share a
 * template and differ in the button type and in the function that displays the outcome.
 */
#include "Views/RowItemActions.h"

namespace RowItemActions {

namespace {

template <class Button>
void run(Command& command, const Value& request, const std::shared_ptr<Button>& button,
         std::function<void(Outcome)> onOutcome, void (*show)(Button&, Outcome)) {
    button->setEnabled(false);
    // Held weakly, so a pending request does not keep the button alive; onOutcome still gets the
    // answer when the button has gone.
    std::weak_ptr<Button> weak = button;
    command.execute(request).subscribe(
        {.next =
             [weak, onOutcome = std::move(onOutcome), show](const Value& reply) {
                 // A refused add gives {true, false}, so nowSet() is false; a refused cancel gives
                 // {false, false}, so nowSet() is true.
                 Outcome outcome{reply["method"].string() != "cancel", reply["isSuccess"].string() == "1"};
                 onOutcome(outcome);
                 if (auto b = weak.lock()) {
                     b->setEnabled(true);
                     show(*b, outcome);
                 }
             },
         .error =
             [weak](const Error&) {
                 if (auto b = weak.lock()) b->setEnabled(true);
             }});
}

void showFavourite(UIButton& button, Outcome outcome) {
    button.setSelected(outcome.nowSet());
}

void showPraise(HorizontalImageButton& button, Outcome outcome) {
    button.setIsSelect(outcome.nowSet());
    // The unsigned amount is made signed first, because the step may be -1.
    button.setAmount(
        static_cast<uint64_t>(countAfterStep(static_cast<int64_t>(button.amount()), outcome.step())));
}

}  // namespace

void runFavourite(Command& command, const Value& request, const std::shared_ptr<UIButton>& button,
                  std::function<void(Outcome)> onOutcome) {
    run(command, request, button, std::move(onOutcome), &showFavourite);
}

void runPraise(Command& command, const Value& request, const std::shared_ptr<HorizontalImageButton>& button,
               std::function<void(Outcome)> onOutcome) {
    run(command, request, button, std::move(onOutcome), &showPraise);
}

}  // namespace RowItemActions
