#include "Controllers/BaseClass/TestOpener.h"

#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/Testing/ExamReportViewModel.h"
#include "View-Models/Testing/ExamViewModel.h"
#include "View-Models/Testing/TestState.h"
#include "Views/TestMessagePopView.h"
#include "Views/TestPopView.h"

void TestOpener::showPopup(const std::shared_ptr<UIView>& host, std::shared_ptr<UIView> pop) {
    hidePopup();
    std::weak_ptr<bool> alive = alive_;
    popup = PopupPresenter::show(host, std::move(pop), [this, alive] {
        if (alive.lock()) hidePopup();
    });
}

void TestOpener::hidePopup() {
    if (popup) popup->hide();
    popup.reset();
}

void TestOpener::open(const std::shared_ptr<UIView>& host, const KAVOViewModelPtr& owner,
                      const OpenedTest& test, const std::vector<std::string>& classNo,
                      std::function<std::shared_ptr<ViewInteractiveModel>()> startCounters) {
    Value userInfo = userInformation(classNo);
    auto services = owner->services();
    std::weak_ptr<bool> alive = alive_;
    auto dismiss = [this, alive] {
        if (alive.lock()) hidePopup();
    };
    switch (getState(test.endDate, test.done).value_or(kMayStart)) {
        case kOverdue:
            showPopup(host, makeOverduePopView(dismiss));
            return;
        case kWaitingForReport:
            showPopup(host, makeWaitReportPopView(dismiss));
            return;
        case kReportAvailable:
            services->pushViewModel(create<ExamReportViewModel>(services, reportParameters(test, userInfo)),
                                    true);
            return;
        case kMayStart:
            showPopup(host, std::make_shared<TestPopView>(
                                dismiss,
                                [this, alive, services, test, userInfo, startCounters](
                                    const std::string& paper, const std::string&, const std::string& count) {
                                    if (!alive.lock()) return;
                                    hidePopup();
                                    Value parameters =
                                        testPageParameters(test, userInfo, paper, count, startCounters());
                                    services->pushViewModel(create<ExamViewModel>(services, parameters),
                                                            true);
                                },
                                testPopParameters(test, userInfo)));
            return;
    }
}
