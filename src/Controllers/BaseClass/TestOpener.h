#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/UIKit/UIView.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Testing/TestOpening.h"

class ViewInteractiveModel;

// Opens a tapped test by its state, for the lists that hold tests among other items: the start
// pop-up (whose start opens the test page), the overdue or waiting-for-report pop-up, or the
// report. Pop-ups show over `host`; a tap beside one hides it. Owned by its screen.
//
//   opener.open(navigation->view(), viewModel, test, classNo, [=] { return freshCounters(); });
class TestOpener {
public:
    TestOpener() = default;
    TestOpener(const TestOpener&) = delete;
    TestOpener& operator=(const TestOpener&) = delete;

    // `startCounters` runs as the test page opens and gives the counters it travels with.
    void open(const std::shared_ptr<UIView>& host, const KAVOViewModelPtr& owner, const OpenedTest& test,
              const std::vector<std::string>& classNo,
              std::function<std::shared_ptr<ViewInteractiveModel>()> startCounters);
    void hidePopup();

    // The pop-up shown, if any.
    std::shared_ptr<PopupPresenter> popup;

private:
    void showPopup(const std::shared_ptr<UIView>& host, std::shared_ptr<UIView> pop);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
