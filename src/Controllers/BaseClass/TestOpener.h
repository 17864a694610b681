#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIView.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Testing/TestOpening.h"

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
    // The same over `screen`'s navigation view (else its own): the counters the test page opens with
    // also become the screen's `interactiveModel` while the screen still has that item open.
    template <class Screen, class Owner, class Opened>
    void openOver(Screen& screen, Opened Owner::*openedMember, const OpenedTest& test,
                  const std::vector<std::string>& classNo) {
        auto navigation = screen.navigationController();
        std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(screen.shared_from_this());
        Opened opened = screen.*openedMember;
        open(navigation ? navigation->view() : screen.view(), screen.viewModel(), test, classNo,
             [weak, openedMember, opened]() -> std::shared_ptr<ViewInteractiveModel> {
                 auto counters = ViewInteractiveModel::initWithObject(opened);
                 auto self = weak.lock();
                 if (self && (*self).*openedMember == opened) self->interactiveModel = counters;
                 return counters;
             });
    }
    void hidePopup();

    // The pop-up shown, if any.
    std::shared_ptr<PopupPresenter> popup;

private:
    void showPopup(const std::shared_ptr<UIView>& host, std::shared_ptr<UIView> pop);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
