#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/UIKit/UIViewController.h"
#include "View-Models/BaseClass/KAVOViewModelServices.h"
#include "View-Models/Testing/TestOpening.h"

// Opens a tapped test over a list screen by the test's state: the start pop-up, whose start
// button hides it and runs `start` with the paper and its question count; a notice that the test
// is over or that its report is not out yet; or the report page at once. A tap beside a pop-up
// closes it. Held by its screen through a shared pointer.
//
//   opener->open(*this, services, test, userInformation(classNo),
//               [](const std::string& paper, const std::string& count) { /* push the test page */ });
class TestOpener : public std::enable_shared_from_this<TestOpener> {
public:
    using Start = std::function<void(const std::string& paper, const std::string& count)>;

    void open(UIViewController& screen, const KAVOViewModelServicesPtr& services, const OpenedTest& test,
              const Value& userInfo, Start start);
    void hide();

    // The pop-up shown, if any.
    std::shared_ptr<PopupPresenter> popup;

private:
    void show(UIViewController& screen, std::shared_ptr<UIView> pop);
};
