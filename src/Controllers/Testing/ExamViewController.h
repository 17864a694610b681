#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Platform/UIKit/PopupPresenter.h"
#include "View-Models/Testing/ExamViewModel.h"

// The test page: the question page in a web view, a "暂停" button that pauses it, and the hand-in
// pop-ups that lead to the hand-in; a successful hand-in closes the page.
class ExamViewController : public KAVOWebViewController {
public:
    explicit ExamViewController(std::shared_ptr<ExamViewModel> viewModel);

    std::shared_ptr<ExamViewModel> examViewModel() const {
        return std::static_pointer_cast<ExamViewModel>(viewModel());
    }

    void viewDidLoad() override;
    // Pauses the page and shows the pause pop-up.
    void examRight();
    // Asks to hand in with the view model's confirmation.
    void askToHandIn(const std::string& confirmation);
    void postAnswers();

    // Tells the page to run one of its functions ("pause", "run").
    std::function<void(const std::string& function)> callPage;

    std::string className() const override { return "ExamViewController"; }

private:
    void showPopup(std::shared_ptr<UIView> pop);

    std::shared_ptr<PopupPresenter> popup_;
};
