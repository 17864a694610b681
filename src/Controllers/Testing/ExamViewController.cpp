/*
 * Runs a test in a web page and carries messages between that page, the view model and the
 * pop-ups. The page asks for its data and the time used through bridge handlers that the view
 * model answers. Saving can bring back a confirmation request, shown as a pop-up; confirming it
 * posts the answers, and the outcome leads to a toast, to closing the page or to nothing.
 * Callbacks hold the controller or the view model weakly, so a late one does nothing after they
 * are gone.
 */
#include "Controllers/Testing/ExamViewController.h"

#include "Platform/Toast/Toast.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Views/TestMessagePopView.h"

namespace {

constexpr double kExamToastSeconds = 2;
constexpr const char* kHandedIn = "测试提交成功!";

}  // namespace

ExamViewController::ExamViewController(std::shared_ptr<ExamViewModel> viewModel)
    : KAVOWebViewController(std::move(viewModel)) {}

void ExamViewController::viewDidLoad() {
    KAVOWebViewController::viewDidLoad();
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    // The controller's navigation item owns this button, so a strong capture in its action would
    // form a cycle and keep the controller alive.
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "暂停", UIBarButtonItemStyle::Plain, nullptr, [weak](const std::shared_ptr<UIBarButtonItem>&) {
            if (auto self = weak.lock()) self->examRight();
        }));
    bridge_ = WebViewBridge::bridgeForWebView(webView());
    // The handlers are registered before "initJS" and before the load, so they are in place when
    // the page first calls them.
    registerHandlers();
    bridge_->callHandler("initJS");
    // The page the student sees is the one loaded with the bridge attached.
    if (auto request = examViewModel()->request) webView()->loadRequest(*request);
}

void ExamViewController::registerHandlers() {
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    std::weak_ptr<ExamViewModel> weakModel = examViewModel();
    bridge_->registerHandler("getData", [weakModel](const Value&, const WebViewBridge::Reply& reply) {
        if (auto model = weakModel.lock()) reply(model->getData());
    });
    bridge_->registerHandler("getUseTime", [weakModel](const Value&, const WebViewBridge::Reply& reply) {
        if (auto model = weakModel.lock()) reply(model->getUseTime());
    });
    // Unlike the two handlers above, this one sends no reply to the page. It needs the controller
    // as well as the model, because saving may end in a pop-up.
    bridge_->registerHandler("saveData", [weak](const Value& message, const WebViewBridge::Reply&) {
        auto self = weak.lock();
        if (!self) return;
        self->examViewModel()->saveData(message, [weak](const ExamViewModel::HandInConfirmation& ask) {
            if (auto self = weak.lock()) self->askToHandIn(ask);
        });
    });
}

void ExamViewController::showPopup(std::shared_ptr<UIView> pop) {
    auto navigation = navigationController();
    // popup_ keeps the presenter so that the pop-up's buttons can hide it later; showing another
    // pop-up replaces it. The navigation's view is preferred as host because it also contains the
    // navigation bar.
    popup_ = PopupPresenter::show(navigation ? navigation->view() : view(), std::move(pop));
}

std::shared_ptr<UIView> ExamViewController::toastHost() {
    auto navigation = navigationController();
    return navigation ? navigation->view() : view();
}

void ExamViewController::examRight() {
    bridge_->callHandler("pause");
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    showPopup(makePausePopView([weak] {
        auto self = weak.lock();
        if (!self || !self->popup_) return;
        // The page runs again only once the pop-up has gone.
        self->popup_->hide([weak] {
            if (auto self = weak.lock()) self->bridge_->callHandler("run");
        });
    }));
}

void ExamViewController::askToHandIn(const ExamViewModel::HandInConfirmation& ask) {
    std::weak_ptr<ExamViewController> weak = std::static_pointer_cast<ExamViewController>(shared_from_this());
    // The first callback only hides the pop-up, so the student can go on with the test. The second
    // hides it and posts at once, without waiting for the hiding to finish as the pause pop-up
    // does.
    showPopup(makeHandInPopView(
        ask.questionsLeft, ask.text,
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
        switch (outcome.kind) {
            case ExamViewModel::HandInOutcome::SaveRefused:
                // The page stays open after a refused save, so its own view can carry the message.
                makeToast(self->view(), outcome.message, kExamToastSeconds, ToastPosition::Bottom);
                return;
            // Saved only announces the success and leaves the page where it is; the page is popped
            // on Handed.
            case ExamViewModel::HandInOutcome::Saved:
                makeToast(self->toastHost(), kHandedIn, kExamToastSeconds, ToastPosition::Center);
                return;
            case ExamViewModel::HandInOutcome::Handed:
                self->examViewModel()->services()->popViewModelAnimated(true);
                return;
            // Neither a toast nor a pop: the page stays open and says nothing.
            case ExamViewModel::HandInOutcome::LogRefused:
                return;
        }
    });
}
