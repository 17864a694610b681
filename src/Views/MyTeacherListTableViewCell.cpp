/*
 * Shows a teacher's portrait and name, creating the two views on the first bindObject() and
 * reusing them on later ones.
 */
#include "Views/MyTeacherListTableViewCell.h"

MyTeacherListTableViewCell::MyTeacherListTableViewCell(UITableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

void MyTeacherListTableViewCell::build() {
    portraitImageView = std::make_shared<UIImageView>(CGRectMake(15, 10, 60, 60));
    contentView()->addSubview(portraitImageView);
    teacherNameLabel = std::make_shared<UILabel>(CGRectMake(90, 30, 200, 20));
    contentView()->addSubview(teacherNameLabel);
}

void MyTeacherListTableViewCell::bindObject(const std::shared_ptr<MyTeacher>& teacher) {
    // portraitImageView doubles as the "already built" mark. Without this check each bind would
    // stack another pair of views in the cell.
    if (!portraitImageView) build();
    portraitImageView->setImageWithURL(teacher->portraitUrl.value_or(""), UIImage::imageNamed("touxiang"));
    teacherNameLabel->setText(teacher->name.value_or(""));
}
