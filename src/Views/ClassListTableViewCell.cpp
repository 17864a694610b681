/*
 * Shows one class as a card with a radio image in front of its texts. The first bindObject builds
 * the views, and later ones only refill them. The image just mirrors the model's isSelected, so a
 * changed choice shows after the next bind.
 */
#include "Views/ClassListTableViewCell.h"

#include "Views/ClassCardText.h"

void ClassListTableViewCell::build() {
    UIView& content = *contentView();
    selectImage = std::make_shared<UIImageView>(CGRectMake(10, 77, 25, 25));
    content.addSubview(selectImage);
    ClassCardText::addTextColumn(content,
                                 {&classNameLabel, &classNoButton, &addressLabel, &classDateLabel,
                                  &classTimeLabel, &teacherNamesLabel},
                                 hotLabel);
}

void ClassListTableViewCell::bindObject(const std::shared_ptr<MyClassInfoModel>& model,
                                        const NSIndexPath& atIndexPath, bool hasSelected) {
    // selectImage doubles as the mark that the views exist, so a reused cell does not get a second
    // set.
    if (!selectImage) build();
    myClassInfoModel = model;
    indexPath = atIndexPath;
    classNameLabel->setText(model->classname);
    classNoButton->setText(model->classcode);
    addressLabel->setText(model->printAddress);
    classDateLabel->setText(ClassCardText::dates(*model));
    classTimeLabel->setText(model->printTime);
    selectImage->setImage(UIImage::imageNamed(model->isSelected ? "button_radio" : "button_unselected"));
    // Hiding the image does not move the texts, whose left edge is fixed.
    selectImage->setHidden(hasSelected);
    teacherNamesLabel->setText(ClassCardText::teachers(*model));
    ClassCardText::showHot(*hotLabel, *model);
}
