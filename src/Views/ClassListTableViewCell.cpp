#include "Views/ClassListTableViewCell.h"

#include "Views/ClassCardText.h"

void ClassListTableViewCell::build() {
    UIView& content = *contentView();
    selectImage = std::make_shared<UIImageView>(CGRectMake(10, 77, 25, 25));
    content.addSubview(selectImage);
    CGFloat top = 10;
    for (auto* label : {&classNameLabel, &classNoButton, &addressLabel, &classDateLabel, &classTimeLabel,
                        &teacherNamesLabel}) {
        *label = std::make_shared<UILabel>(CGRectMake(45, top, 200, 20));
        content.addSubview(*label);
        top += 25;
    }
    hotLabel = std::make_shared<UILabel>(CGRectMake(220, 10, 90, 20));
    ClassCardText::roundHotLabel(*hotLabel);
    content.addSubview(hotLabel);
}

void ClassListTableViewCell::bindObject(const std::shared_ptr<MyClassInfoModel>& model,
                                        const NSIndexPath& atIndexPath, bool hasSelected) {
    if (!selectImage) build();
    myClassInfoModel = model;
    indexPath = atIndexPath;
    classNameLabel->setText(model->classname);
    classNoButton->setText(model->classcode);
    addressLabel->setText(model->printAddress);
    classDateLabel->setText(ClassCardText::dates(*model));
    classTimeLabel->setText(model->printTime);
    selectImage->setImage(UIImage::imageNamed(model->isSelected ? "button_radio" : "button_unselected"));
    selectImage->setHidden(hasSelected);
    teacherNamesLabel->setText(ClassCardText::teachers(*model));
    ClassCardText::showHot(*hotLabel, *model);
}
