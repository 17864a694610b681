#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "Platform/UIKit/UITableViewHeaderFooterView.h"
#include "View-Models/MyInfo/MyInfoViewModel.h"
#include "Views/ColoredSpanLabel.h"
#include "Views/HotlineCall.h"
#include "Views/MyInfoTableViewCell.h"

// The personal information page: the avatar row, which changes the avatar through the camera or
// the photo library, the student's facts, and under them the binding (no student code) or the
// hotline that removes a binding. A new avatar is redrawn at 70 × 70 and uploaded half a second
// after it was chosen; the upload blocks, as the avatar service is called synchronously.
class MyInfoViewController : public KAVOTableViewController, public UIImagePickerControllerDelegate {
public:
    static constexpr double kUploadDelaySeconds = 0.5;
    static constexpr CGFloat kAvatarSide = 70;

    explicit MyInfoViewController(std::shared_ptr<MyInfoViewModel> viewModel);

    std::shared_ptr<MyInfoViewModel> viewModel() const {
        return std::static_pointer_cast<MyInfoViewModel>(KAVOViewController::viewModel());
    }

    UIButtonPtr bindButton;
    UIButtonPtr bindLabelBtn;
    std::shared_ptr<ColoredSpanLabel> bindHintLabel;
    std::shared_ptr<MyInfoTableViewCell> headerViewCell;
    HotlineCall hotlineCall;

    void viewDidLoad() override;
    void bindViewModel() override;

    // Uploads the picture for the current user and shows the outcome.
    void saveImage(const UIImagePtr& image);

    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const Value& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

    std::string className() const override { return "MyInfoViewController"; }

private:
    void buildFooter(int64_t userType);
    static std::shared_ptr<UIView> tintedSectionView(UITableViewHeaderFooterView::Kind kind);
    void openPicker(UIImagePickerControllerSourceType sourceType);
};
