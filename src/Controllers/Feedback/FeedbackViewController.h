#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/TextViewPlaceholder/PlaceholderTextView.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/Feedback/FeedbackViewModel.h"

// The feedback page: one line of text (return ends editing instead of breaking the line) and the
// send button, enabled while the text is sendable. The outcome shows at the bottom for two seconds
// and the text stays for another try.
class FeedbackViewController : public KAVOViewController, public UITextViewDelegate {
public:
    static constexpr double kMessageSeconds = 2;

    explicit FeedbackViewController(std::shared_ptr<FeedbackViewModel> viewModel);

    std::shared_ptr<FeedbackViewModel> viewModel() const {
        return std::static_pointer_cast<FeedbackViewModel>(KAVOViewController::viewModel());
    }

    std::shared_ptr<PlaceholderTextView> inputTextView;
    UIButtonPtr commitButton;

    void viewDidLoad() override;
    void bindViewModel() override;
    void sendFeedBack();

    void textViewDidChange(UITextView& textView) override;

    std::string className() const override { return "FeedbackViewController"; }
};
