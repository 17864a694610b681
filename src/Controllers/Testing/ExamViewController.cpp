#include "Controllers/Testing/ExamViewController.h"

#include "Platform/Toast/Toast.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Views/TestMessagePopView.h"

namespace {

constexpr double kToastSeconds = 2;

}  // namespace

ExamViewController::ExamViewController(std::shared_ptr<ExamViewModel> viewModel)
    : KAVOWebViewController(std::move(viewModel)) {}

void ExamViewController::viewDidLoad() {
    KAVOWebViewController::viewDidLoad();
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "暂停", UIBarButtonItemStyle::Plain, nullptr, [weak](const std::shared_ptr<UIBarButtonItem>&) {
            if (auto self = weak.lock()) self->examRight();
        }));
}

void ExamViewController::showPopup(std::shared_ptr<UIView> pop) {
    auto navigation = navigationController();
    popup_ = PopupPresenter::show(navigation ? navigation->view() : view(), std::move(pop));
}

void ExamViewController::examRight() {
    if (callPage) callPage("pause");
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    showPopup(makePausePopView([weak] {
        auto self = weak.lock();
        if (!self || !self->popup_) return;
        // The page runs again only once the pop-up has gone.
        self->popup_->hide([weak] {
            if (auto self = weak.lock(); self && self->callPage) self->callPage("run");
        });
    }));
}

void ExamViewController::askToHandIn(const std::string& confirmation) {
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    bool questionsLeft = confirmation.starts_with("还有");
    showPopup(makeHandInPopView(
        questionsLeft, confirmation,
        [weak] {
            if (auto self = weak.lock(); self && self->popup_) self->popup_->hide();
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            if (self->popup_) self->popup_->hide();
            self->postAnswers();
        }));
}

void ExamViewController::postAnswers() {
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    examViewModel()->postAnswers([weak](const ExamViewModel::HandInOutcome& outcome) {
        auto self = weak.lock();
        if (!self) return;
        if (outcome.kind == ExamViewModel::HandInOutcome::SaveRefused) {
            makeToast(self->view(), outcome.message, kToastSeconds, ToastPosition::Bottom);
            return;
        }
        if (outcome.kind == ExamViewModel::HandInOutcome::Handed) {
            makeToast(self->view(), "测试提交成功!", kToastSeconds, ToastPosition::Center);
            self->examViewModel()->services()->popViewModelAnimated(true);
        }
    });
}
