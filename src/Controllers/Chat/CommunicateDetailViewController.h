#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/Chat/CommunicateDetailViewModel.h"

// The activity thread's screen: the item's title over its comments.
class CommunicateDetailViewController : public KAVOTableViewController {
public:
    explicit CommunicateDetailViewController(std::shared_ptr<CommunicateDetailViewModel> viewModel);

    std::shared_ptr<CommunicateDetailViewModel> viewModel() const {
        return std::static_pointer_cast<CommunicateDetailViewModel>(KAVOViewController::viewModel());
    }

    std::shared_ptr<UILabel> articleTitleLabel;

    void viewDidLoad() override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

    std::string className() const override { return "CommunicateDetailViewController"; }
};
