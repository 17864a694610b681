/*
 * Shows the account's facts in a table whose section 0 holds the avatar row, and lets the user
 * replace the avatar. A tap on that row leads through an action sheet and the image picker to a
 * reduced copy of the photo, which is uploaded after a short delay; once accepted, it appears in
 * the kept header cell and its address is saved through the view model class. The footer is
 * rebuilt when the account type changes and carries either the bind button or the hotline label.
 * The callbacks hold the controller or the command weakly, so they do nothing once their target is
 * gone.
 */
#include "Controllers/MyInfo/MyInfoViewController.h"

#include <chrono>

#include "Categories/ColorUtil.h"
#include "Categories/ImageUtil.h"
#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Http/HttpError.h"
#include "Platform/UIKit/UIAlertController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"

namespace {

// Identifies the rows outside section 0, which use the stock text and detail labels.
constexpr char kValueIdentifier[] = "KAVOTableViewCellStyleValue1";
constexpr char kDefaultAvatar[] = "touxiang";
constexpr char kImageMediaType[] = "public.image";

// The table's background and the tint of its section headers and footers.
UIColor pageColor() {
    return colorWithHue(0.67, 0.02, 0.96);
}

}  // namespace

MyInfoViewController::MyInfoViewController(std::shared_ptr<MyInfoViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {
    // UIKit reads this flag when the controller is pushed, so it is set here and not in
    // viewDidLoad, which may run later.
    setHidesBottomBarWhenPushed(true);
}

void MyInfoViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    // Cells dequeued under this identifier are cast to MyInfoTableViewCell without a check, so the
    // class and the identifier must stay paired.
    table->registerClass<MyInfoTableViewCell>(MyInfoTableViewCell::kIdentifier);
    table->setBackgroundColor(pageColor());
}

void MyInfoViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    // The footer follows the account's kind: a binding made meanwhile offers the hotline instead.
    std::weak_ptr<MyInfoViewController> weak =
        std::static_pointer_cast<MyInfoViewController>(shared_from_this());
    // Repeated values of the same type are dropped, so the footer is rebuilt only on a real
    // change. The subscription lives in this controller's own bag; a strong capture would make the
    // two keep each other alive.
    disposeBag.add(viewModel()->isBandSignal.distinctUntilChanged().subscribeNext([weak](int64_t userType) {
        if (auto self = weak.lock()) self->buildFooter(userType);
    }));
}

// Replaces the whole footer instead of altering it. The three members are cleared first and only
// those of the chosen branch are filled again, so at most one of bindButton and bindLabelBtn is
// set. A type other than boundType gets the bind button.
void MyInfoViewController::buildFooter(int64_t userType) {
    auto table = tableView();
    auto self = std::static_pointer_cast<MyInfoViewController>(shared_from_this());
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Takes over the vertical position of the footer being replaced; the first footer has none to
    // follow and starts at 0.
    CGFloat footerY = table->tableFooterView() ? table->tableFooterView()->frame().origin.y : 0;
    auto footer = std::make_shared<UIView>(CGRectMake(0, footerY, width, 80));
    // The margins are 15 at each side, so a 375-wide screen gives a button 345 wide. Vertically 18
    // + 50 leaves 12 of the footer's 80 free below it.
    auto button = std::make_shared<UIButton>(CGRectMake(15, 18, width - 30, 50), UIButtonType::Custom);
    bindButton.reset();
    bindLabelBtn.reset();
    bindHintLabel.reset();
    if (userType == AccountRecord::boundType) {
        bindLabelBtn = button;
        // The number stands out in its own colour inside the grey hint.
        const std::string lead = "如需解绑，请拨打";
        const std::string number = HotlineCall::hotline();
        bindHintLabel = std::make_shared<ColoredSpanLabel>(button->bounds());
        bindHintLabel->setTextAlignment(NSTextAlignment::Center);
        bindHintLabel->setFont(UIFont::fontWithName("Arial", 14));
        bindHintLabel->setTextColor(UIColor::colorWithWhite(0.6, 1));
        // An NSRange counts UTF-16 units, not bytes. The lead has 8 characters, so the coloured
        // span starts at 8, whereas its UTF-8 byte length of 24 would put the colour in the wrong
        // place.
        bindHintLabel->setText(
            lead + number + "咨询电话",
            {{NSMakeRange(utf16Length(lead), utf16Length(number)), colorWithHue(0.45, 0.75, 0.73)}});
        bindLabelBtn->addSubview(bindHintLabel);
        // The controller owns the button and the button owns its action, so a strong capture here
        // would be a cycle.
        std::weak_ptr<MyInfoViewController> weak = self;
        bindLabelBtn->addTarget(
            nullptr,
            [weak](const auto&) {
                if (auto screen = weak.lock()) screen->hotlineCall.callPhone();
            },
            UIControlEventTouchUpInside);
    } else {
        bindButton = button;
        // Both states get the same title and picture, so a press does not swap either of them.
        for (auto state : {UIControlStateNormal, UIControlStateHighlighted}) {
            bindButton->setTitle("绑定学员号", state);
            bindButton->setBackgroundImage(UIImage::imageNamed("yuanjiaojuxing2"), state);
        }
        // The action needs only the command, not the controller; a tap after the command is gone
        // does nothing.
        std::weak_ptr<Command> bind = viewModel()->bindCommand;
        bindButton->addTarget(
            nullptr,
            [bind](const auto&) {
                if (auto command = bind.lock()) command->execute();
            },
            UIControlEventTouchUpInside);
    }
    footer->addSubview(button);
    table->setTableFooterView(footer);
}

// Expects the data source to be set and to contain the index path. Section 0 yields the avatar
// cell, other sections a plain title and value.
std::shared_ptr<UITableViewCell> MyInfoViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    const auto& sections = viewModel()->dataSource.get();
    const Value& row = (*sections)[indexPath.section][indexPath.row];
    if (indexPath.section == 0) {
        auto cell = std::static_pointer_cast<MyInfoTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(MyInfoTableViewCell::kIdentifier, indexPath));
        cell->titleLabel->setText(row["title"].string());
        // In this row the value is the address of a picture, not text to display.
        cell->imgView->setImageWithURL(row["value"].string(), UIImage::imageNamed(kDefaultAvatar));
        // The radius rounds only the layer's own background; masksToBounds is what cuts the
        // picture to the same corners.
        cell->imgView->layer().cornerRadius = 30;
        cell->imgView->layer().masksToBounds = true;
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        // Kept so that saveImage can show a new portrait without reloading the table. It is
        // replaced whenever the row is built again.
        headerViewCell = cell;
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(kValueIdentifier, indexPath);
    cell->textLabel()->setText(row["title"].string());
    cell->detailTextLabel()->setText(row["value"].string());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

CGFloat MyInfoViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 0 ? 88 : 44;
}

CGFloat MyInfoViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    return 20;
}

CGFloat MyInfoViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 0;
}

// The tint equals the table's background, so the strips between sections blend into the page.
std::shared_ptr<UIView> MyInfoViewController::tintedSectionView(UITableViewHeaderFooterView::Kind kind) {
    auto view = std::make_shared<UITableViewHeaderFooterView>(kind);
    view->setTintColor(pageColor());
    return view;
}

std::shared_ptr<UIView> MyInfoViewController::tableViewViewForHeaderInSection(UITableView&, int) {
    return tintedSectionView(UITableViewHeaderFooterView::Kind::Header);
}

std::shared_ptr<UIView> MyInfoViewController::tableViewViewForFooterInSection(UITableView&, int) {
    return tintedSectionView(UITableViewHeaderFooterView::Kind::Footer);
}

// The base class handles the tap for rows in other sections too; only the avatar row goes on to
// the sheet.
void MyInfoViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) {
    KAVOTableViewController::tableViewDidSelectRowAtIndexPath(tableView, indexPath);
    if (indexPath.section != 0) return;
    std::weak_ptr<MyInfoViewController> weak =
        std::static_pointer_cast<MyInfoViewController>(shared_from_this());
    auto sheet = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle("拍照", UIAlertActionStyle::Default, [weak](const auto&) {
        // A device without a camera offers its photos instead.
        bool camera =
            UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera);
        if (auto self = weak.lock())
            self->openPicker(camera ? UIImagePickerControllerSourceType::Camera
                                    : UIImagePickerControllerSourceType::PhotoLibrary);
    }));
    sheet->addAction(
        UIAlertAction::actionWithTitle("本地照片", UIAlertActionStyle::Default, [weak](const auto&) {
            if (auto self = weak.lock()) self->openPicker(UIImagePickerControllerSourceType::PhotoLibrary);
        }));
    sheet->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel));
    // On an iPad the sheet appears as a popover and needs a view to point at. A row that is not on
    // screen has no cell, hence the check.
    if (auto cell = tableView.cellForRowAtIndexPath(indexPath)) {
        sheet->popoverPresentationController().sourceView = cell;
        sheet->popoverPresentationController().sourceRect = cell->bounds();
    }
    presentViewController(sheet, true);
}

void MyInfoViewController::openPicker(UIImagePickerControllerSourceType sourceType) {
    auto picker = std::make_shared<UIImagePickerController>();
    picker->sourceType = sourceType;
    picker->allowsEditing = true;
    // Both outcomes, a chosen photo and a cancel, come back to this controller, which has to close
    // the picker itself.
    picker->setDelegate(std::static_pointer_cast<MyInfoViewController>(shared_from_this()));
    presentViewController(picker, true);
}

void MyInfoViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

// Closes the picker first, whatever was chosen. Media other than a still image then ends without a
// message, an unreadable photo ends with one, and a usable photo goes on to saveImage as a 70 × 70
// copy.
void MyInfoViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                              const Value& info) {
    picker.dismissViewControllerAnimated(true);
    if (info[UIImagePickerControllerMediaType].string() != kImageMediaType) return;
    auto original = info[UIImagePickerControllerOriginalImage].objectAs<UIImage>();
    // A photo the device cannot read, or one too large to decode, is refused as unreadable data.
    if (!original) {
        KAVOHudUtils::shareInstance().toggleMessage(
            HttpError::withCode(HttpErrorCode::CannotDecodeReply).description);
        return;
    }
    // Shown before the delay starts, so it also covers the wait; saveImage takes it down.
    KAVOHudUtils::shareInstance().toggleUploadLoadingInView(view());
    auto avatar = imageWithImageSimple(original, {kAvatarSide, kAvatarSide});
    std::weak_ptr<MyInfoViewController> weak =
        std::static_pointer_cast<MyInfoViewController>(shared_from_this());
    // 0.5 seconds becomes 500 milliseconds. As the upload blocks, the pause lets the run loop go
    // on closing the picker before saveImage stalls it.
    dispatchAfter(std::chrono::milliseconds(static_cast<int>(kUploadDelaySeconds * 1000)), [weak, avatar] {
        if (auto self = weak.lock()) self->saveImage(avatar);
    });
}

// Waits for the reply, then accepts it only if the status is 1 and the message is a string. A null
// image is sent as empty data.
void MyInfoViewController::saveImage(const UIImagePtr& image) {
    Value reply = KAVOEngine::shareManager().uploadImage(CurrentAccount::userId(),
                                                         image ? UIImagePNGRepresentation(*image) : "");
    auto& hud = KAVOHudUtils::shareInstance();
    // Taken down before the reply is judged, so refusal and success both leave the page free.
    hud.hideLoadingInView(view());
    // A reply that is not JSON carries no message and counts as a failure.
    if (integerOf(reply["status"]) != 1 || !reply["message"].isString()) {
        hud.toggleMessage(refusalText(reply["message"]));
        return;
    }
    // On success the message field carries the new portrait's address; on a refusal it is the
    // source of the text shown to the user.
    std::string url = reply["message"].string();
    // There is no header cell until the table has built the avatar row; the address is saved below
    // in either case.
    if (headerViewCell) headerViewCell->imgView->setImageWithURL(url, UIImage::imageNamed(kDefaultAvatar));
    MyInfoViewModel::savePortraitUrl(url);
}
