/*
 * Shows one class as a card that can be picked or deleted. The first bindObject makes the views,
 * and each bind fills them, stores the two leading measures and asks for layout. layoutSubviews
 * then places the card's own views from those measures, so the texts move left when there is no
 * select button. Taps leave the model alone: they go to the owner with the index path of the last
 * bind, which has to be refreshed when rows shift.
 */
#include "Views/ClassSignUpTableViewCell.h"

#include "Platform/UIKit/UIScreen.h"
#include "Views/ClassCardText.h"
#include "Views/ViewAncestor.h"

namespace {

// Equal to the top edge used by ClassCardText::hotLabelFrame, which keeps the class name level
// with the status label. Change both together.
constexpr CGFloat kCardMargin = 10;
constexpr CGFloat kSelectLeading = 7;
constexpr CGFloat kSelectWidth = 25;
constexpr CGFloat kLineHeight = 20;
constexpr CGFloat kLineStep = 25;
// How far left of the card's right edge the delete button begins.
constexpr CGFloat kDeleteLeft = 50;

// The label starts without a frame; layoutSubviews gives it one.
std::shared_ptr<UILabel> addLabel(UIView& content) {
    auto label = std::make_shared<UILabel>();
    content.addSubview(label);
    return label;
}

}  // namespace

ClassSignUpTableViewCell::ClassSignUpTableViewCell(UITableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

void ClassSignUpTableViewCell::build() {
    UIView& content = *contentView();
    selectButton = std::make_shared<UIButton>();
    selectButton->setImage(UIImage::imageNamed("button_unselected"), UIControlStateNormal);
    selectButton->setImage(UIImage::imageNamed("button_radio"), UIControlStateSelected);
    content.addSubview(selectButton);
    classNameLabel = addLabel(content);
    classCodeLabel = addLabel(content);
    addressLabel = addLabel(content);
    classDateLabel = addLabel(content);
    classTimeLabel = addLabel(content);
    teacherNamesLabel = addLabel(content);
    hotLabel = addLabel(content);
    ClassCardText::roundHotLabel(*hotLabel);
    ClassCardText::setCardFonts({classNameLabel.get(), classCodeLabel.get(), addressLabel.get(),
                                 classDateLabel.get(), classTimeLabel.get(), teacherNamesLabel.get()},
                                *hotLabel);
    deleteButton = std::make_shared<UIButton>();
    deleteButton->setImage(UIImage::imageNamed("delete_class"), UIControlStateNormal);
    content.addSubview(deleteButton);

    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // A white backing one screen to the right of the card. It is added before the swipe delete
    // button so that the button lies on top of it.
    auto panel = std::make_shared<UIView>(CGRectMake(width, 0, width, kRowHeight));
    panel->setBackgroundColor(UIColor::whiteColor());
    content.addSubview(panel);
    // This button and its backing get their frames only here, from the screen's width;
    // layoutSubviews does not move them.
    renewDeleteButton = std::make_shared<UIButton>(CGRectMake(width + 22, 25, 44, 130));
    renewDeleteButton->setBackgroundImage(UIImage::imageNamed("delete_btn"), UIControlStateNormal);
    content.addSubview(renewDeleteButton);

    // Needs a shared_ptr to own the cell already, which is why the targets are connected on the
    // first bind and not in the constructor.
    auto self = std::static_pointer_cast<ClassSignUpTableViewCell>(shared_from_this());
    selectButton->addTarget(self, &ClassSignUpTableViewCell::selectAction, UIControlEventTouchUpInside);
    deleteButton->addTarget(self, &ClassSignUpTableViewCell::deleteAction, UIControlEventTouchUpInside);
    // Both delete buttons share one action, so the owner cannot tell which was tapped.
    renewDeleteButton->addTarget(self, &ClassSignUpTableViewCell::deleteAction, UIControlEventTouchUpInside);
}

void ClassSignUpTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Layout may come before the first bind, when none of the views exist yet.
    if (!selectButton) return;
    CGFloat width = contentView()->bounds().size.width;
    selectButton->setFrame(CGRectMake(leadingCellConstraint, (kRowHeight - kSelectWidth) / 2,
                                      selectButtonWidthConstraint, kSelectWidth));
    // With a select button x is 7 + 25 + 10 = 42, without one 0 + 0 + 10 = 10. On a card 320 wide
    // the texts below the name are then 228 or 260 wide.
    CGFloat x = leadingCellConstraint + selectButtonWidthConstraint + kCardMargin;
    // The texts end where the delete button begins.
    CGFloat textWidth = width - x - kDeleteLeft;
    hotLabel->setFrame(ClassCardText::hotLabelFrame(width));
    // The name stops at the status label instead of the delete button, which sits lower down.
    classNameLabel->setFrame(CGRectMake(x, kCardMargin, hotLabel->frame().origin.x - x, kLineHeight));
    int line = 1;
    for (const auto& label :
         {classCodeLabel, addressLabel, classDateLabel, classTimeLabel, teacherNamesLabel})
        label->setFrame(CGRectMake(x, kCardMargin + kLineStep * line++, textWidth, kLineHeight));
    deleteButton->setFrame(CGRectMake(width - kDeleteLeft, (kRowHeight - 40) / 2, 40, 40));
}

void ClassSignUpTableViewCell::bindObject(const std::shared_ptr<MyClassInfoModel>& model,
                                          const NSIndexPath& atIndexPath, bool canSelected) {
    if (!selectButton) build();
    myClassInfoModel = model;
    indexPath = atIndexPath;
    selectButton->setHidden(!canSelected);
    // Hiding the button alone would leave a gap, so its leading space and width drop to 0 as well.
    leadingCellConstraint = canSelected ? kSelectLeading : 0;
    selectButtonWidthConstraint = canSelected ? kSelectWidth : 0;
    deleteButton->setHidden(!model->isEdit);
    selectButton->setSelected(model->isSelected);
    classNameLabel->setText(model->classname);
    classCodeLabel->setText(model->classcode);
    addressLabel->setText(model->printAddress);
    classTimeLabel->setText(model->printTime);
    classDateLabel->setText(ClassCardText::dates(*model));
    teacherNamesLabel->setText(ClassCardText::teachers(*model));
    ClassCardText::showHot(*hotLabel, *model);
    // The measures may differ from those of the class shown before, and frames change only in
    // layoutSubviews.
    setNeedsLayout();
}

std::shared_ptr<ClassSignUpCellOwner> ClassSignUpTableViewCell::getNextResponder() const {
    return responderOfType<ClassSignUpCellOwner>(*this);
}

void ClassSignUpTableViewCell::selectAction() {
    // Flipped before the owner is told, so it receives the new state. Without an owner the tick
    // lasts until the next bind.
    selectButton->setSelected(!selectButton->isSelected());
    if (auto owner = getNextResponder()) owner->setSelectedAtIndexPath(selectButton->isSelected(), indexPath);
}

void ClassSignUpTableViewCell::deleteAction() {
    // The card removes nothing itself; the row stays until the owner acts.
    if (auto owner = getNextResponder()) owner->deleteObjectAtIndexPath(indexPath);
}
