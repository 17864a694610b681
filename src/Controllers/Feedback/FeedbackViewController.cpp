/*
 * Builds the feedback form and passes each edit to the view model, whose validity signal in turn
 * switches the send button. Sending shows a loading sign and locks the button until the reply
 * arrives, then releases both and shows the reply's text as a toast. The form is made in
 * viewDidLoad, which must run before bindViewModel wires the button.
 */
#include "Controllers/Feedback/FeedbackViewController.h"

#include "Platform/Toast/Toast.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/AccountFormStyle.h"
#include "Views/HotlineCall.h"

namespace {

std::string withoutLineBreaks(std::string text) {
    std::erase(text, '\n');
    return text;
}

}  // namespace

FeedbackViewController::FeedbackViewController(std::shared_ptr<FeedbackViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void FeedbackViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    inputTextView = std::make_shared<PlaceholderTextView>(CGRectMake(10, 74, 300, 160));
    inputTextView->setPlaceholder("请填写建议，咨询热线" + HotlineCall::hotline() + "或联系授课老师");
    inputTextView->setFont(UIFont::systemFontOfSize(17));
    inputTextView->setDelegate(std::static_pointer_cast<FeedbackViewController>(shared_from_this()));
    commitButton = std::make_shared<UIButton>(CGRectMake(10, 250, 300, 44), UIButtonType::Custom);
    commitButton->setTitle("提交", UIControlStateNormal);
    // Off until the validity signal first reports 1.
    commitButton->setEnabled(false);
    view()->addSubview(inputTextView);
    view()->addSubview(commitButton);
}

void FeedbackViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto self = std::static_pointer_cast<FeedbackViewController>(shared_from_this());
    std::weak_ptr<FeedbackViewController> weak = self;
    commitButton->addTarget(self, &FeedbackViewController::sendFeedBack, UIControlEventTouchUpInside);
    disposeBag.add(viewModel()->validInputSignal.subscribeNext([weak](int valid) {
        if (auto screen = weak.lock()) screen->commitButton->setEnabled(valid == 1);
    }));
}

// The return key arrives as a line break in the text, so a break is taken as the wish to stop
// editing. Pasted breaks go the same way: "ab\ncd" becomes "abcd" and the keyboard closes.
void FeedbackViewController::textViewDidChange(UITextView& textView) {
    std::string text = textView.text();
    if (text.find('\n') != std::string::npos) {
        text = withoutLineBreaks(text);
        textView.setText(text);
        textView.resignFirstResponder();
    }
    // Only the model gets the trimmed text; the field keeps the blanks, so typing a space between
    // words is not disturbed.
    viewModel()->inputString.set(AccountFormStyle::trimmedBlank(text));
}

void FeedbackViewController::sendFeedBack() {
    auto& hud = KAVOHudUtils::shareInstance();
    hud.toggleLoadingInView(view());
    // Prevents a second tap from sending the same text while the first is on its way.
    commitButton->setEnabled(false);
    std::weak_ptr<FeedbackViewController> weak =
        std::static_pointer_cast<FeedbackViewController>(shared_from_this());
    disposeBag.add(viewModel()->sendFeedBack().subscribeNext([weak](const Value& text) {
        auto self = weak.lock();
        if (!self) return;
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        self->commitButton->setEnabled(true);
        makeToast(self->view(), text.string(), kMessageSeconds, ToastPosition::Bottom);
    }));
}
