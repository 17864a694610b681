#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "Views/DropAnimationView.h"
#include "Views/PullScrollView.h"

// One class of the student: its materials by title, and the drop handle ("ring") in the bar that
// lowers and raises the class's summary. The four loads start when the screen is made.
class MyClassDetailViewController : public KAVOTableViewController {
public:
    explicit MyClassDetailViewController(std::shared_ptr<MyClassDetailViewModel> viewModel);

    std::shared_ptr<MyClassDetailViewModel> viewModel() const {
        return std::static_pointer_cast<MyClassDetailViewModel>(KAVOTableViewController::viewModel());
    }

    void viewDidLoad() override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;

    // Lowers the summary, or raises the one that is down.
    void toggleSummary();

    std::shared_ptr<DropAnimationView> dropView;
    // The summary while it is down.
    std::shared_ptr<PullScrollView> pullView;

    std::string className() const override { return "MyClassDetailViewController"; }

private:
    std::shared_ptr<MyClassPullContentModel> contentModel() const;
};
