/*
 * Decides from a test's end date and done flag whether a tap leads to a pop-up or to the pushed
 * report page. Pop-ups go through show, which keeps the presenter in popup until hide drops it.
 * The callbacks hold the opener weakly, so they do nothing once it is gone.
 */
#include "Controllers/BaseClass/TestOpener.h"

#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Testing/ExamReportViewModel.h"
#include "View-Models/Testing/TestState.h"
#include "Views/TestMessagePopView.h"
#include "Views/TestPopView.h"

void TestOpener::open(UIViewController& screen, const KAVOViewModelServicesPtr& services,
                      const OpenedTest& test, const Value& userInfo, Start start) {
    std::weak_ptr<TestOpener> weak = weak_from_this();
    auto dismiss = [weak] {
        if (auto self = weak.lock()) self->hide();
    };
    // A test for which getState gives no state is treated as one that may start.
    switch (getState(test.endDate, test.done).value_or(kMayStart)) {
        case kOverdue:
            show(screen, makeOverduePopView(dismiss));
            return;
        case kWaitingForReport:
            show(screen, makeWaitReportPopView(dismiss));
            return;
        case kReportAvailable:
            services->pushViewModel(create<ExamReportViewModel>(services, reportParameters(test, userInfo)),
                                    true);
            return;
        case kMayStart:
            show(screen,
                 std::make_shared<TestPopView>(
                     dismiss,
                     [weak, start](const std::string& paper, const std::string&, const std::string& count) {
                         auto self = weak.lock();
                         if (!self) return;
                         // The pop-up is taken down before start runs, so it does not stay over
                         // whatever start opens.
                         self->hide();
                         start(paper, count);
                     },
                     testPopParameters(test, userInfo)));
            return;
    }
}

void TestOpener::show(UIViewController& screen, std::shared_ptr<UIView> pop) {
    // The navigation controller's view also spans the navigation bar, so the pop-up covers it; a
    // screen without one uses its own view.
    auto navigation = screen.navigationController();
    std::weak_ptr<TestOpener> weak = weak_from_this();
    popup = PopupPresenter::show(navigation ? navigation->view() : screen.view(), std::move(pop), [weak] {
        if (auto self = weak.lock()) self->hide();
    });
}

// A second call finds popup empty and does nothing.
void TestOpener::hide() {
    if (popup) popup->hide();
    popup.reset();
}
