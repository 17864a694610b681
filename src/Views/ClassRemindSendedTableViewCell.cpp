/*
 * Shows one class with a button that can be ticked, and passes each tap to the screen that owns
 * the list. The first bindObject builds the views and connects the button; later ones refill them
 * from the model. selectAction changes only the button and tells the owner, which has to record
 * the choice in the model if it is to survive the next bind.
 */
#include "Views/ClassRemindSendedTableViewCell.h"

#include "Views/ClassCardText.h"
#include "Views/ViewAncestor.h"

ClassRemindSendedTableViewCell::ClassRemindSendedTableViewCell(UITableViewCellStyle style,
                                                               const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

void ClassRemindSendedTableViewCell::build() {
    UIView& content = *contentView();
    selectButton = std::make_shared<UIButton>(CGRectMake(10, 77, 25, 25));
    selectButton->setImage(UIImage::imageNamed("button_unselected"), UIControlStateNormal);
    selectButton->setImage(UIImage::imageNamed("button_radio"), UIControlStateSelected);
    content.addSubview(selectButton);
    ClassCardText::addTextColumn(
        content,
        {&classNameLabel, &classNoLabel, &addressLabel, &classDateLabel, &classTimeLabel, &teacherNamesLabel},
        hotLabel);
    // shared_from_this works only once a shared_ptr owns the cell, so this cannot move into the
    // constructor.
    auto self = std::static_pointer_cast<ClassRemindSendedTableViewCell>(shared_from_this());
    selectButton->addTarget(self, &ClassRemindSendedTableViewCell::selectAction, UIControlEventTouchUpInside);
}

void ClassRemindSendedTableViewCell::bindObject(const std::shared_ptr<MyClassInfoModel>& model,
                                                const NSIndexPath& atIndexPath) {
    // The button doubles as the mark that build has run; a second run would add every view again.
    if (!selectButton) build();
    myClassInfoModel = model;
    indexPath = atIndexPath;
    selectButton->setSelected(model->isSelected);
    classNameLabel->setText(model->classname);
    classNoLabel->setText(model->classcode);
    addressLabel->setText(model->printAddress);
    classDateLabel->setText(ClassCardText::dates(*model));
    classTimeLabel->setText(model->printTime);
    teacherNamesLabel->setText(ClassCardText::teachers(*model));
    ClassCardText::showHot(*hotLabel, *model);
}

std::shared_ptr<ClassRemindSendedCellOwner> ClassRemindSendedTableViewCell::getNextResponder() const {
    return responderOfType<ClassRemindSendedCellOwner>(*this);
}

void ClassRemindSendedTableViewCell::selectAction() {
    selectButton->setSelected(!selectButton->isSelected());
    // The button has already flipped, so the owner hears the new state. The index path dates from
    // the last bind, so rows that shift need binding again before their taps name the right class.
    if (auto owner = getNextResponder()) owner->setSelectedAtIndexPath(selectButton->isSelected(), indexPath);
}
