#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/WebViewBridge/WebViewBridge.h"
#include "View-Models/Testing/ExamViewModel.h"

// The test page: the question page in a web view, spoken to through the bridge ("getData",
// "saveData", "getUseTime"; "initJS", "pause", "run"), a "暂停" button that pauses it, and the
// hand-in pop-ups that lead to the hand-in; a successful hand-in closes the page.
class ExamViewController : public KAVOWebViewController {
public:
    explicit ExamViewController(std::shared_ptr<ExamViewModel> viewModel);

    std::shared_ptr<ExamViewModel> examViewModel() const {
        return std::static_pointer_cast<ExamViewModel>(viewModel());
    }

    void viewDidLoad() override;
    // Pauses the page and shows the pause pop-up.
    void examRight();
    // Asks to hand in as the view model says.
    void askToHandIn(const ExamViewModel::HandInConfirmation& ask);
    void postAnswers();

    const std::shared_ptr<WebViewBridge>& bridge() const { return bridge_; }

    std::string className() const override { return "ExamViewController"; }

private:
    void registerHandlers();
    void showPopup(std::shared_ptr<UIView> pop);
    // Where a toast stays seen: the navigation's view, which outlives this page when it closes.
    std::shared_ptr<UIView> toastHost();

    std::shared_ptr<WebViewBridge> bridge_;
    std::shared_ptr<PopupPresenter> popup_;
};
