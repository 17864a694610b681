/*
 * Two rows for a settings list, one with a label under a button and one with a label beside a
 * switch. The constructors only create the views; frames are set in layoutSubviews, from the
 * content view's size at that time, so the rows follow any width. Texts, switch state and actions
 * are left to the code that uses the cells.
 */
#include "Views/Chat/UTConversationSettingCells.h"

UTConversationSettingPushCell::UTConversationSettingPushCell(UITableViewCellStyle style,
                                                             std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(nameLabel);
    touchBtn = UIButton::buttonWithType(UIButtonType::Custom);
    contentView()->addSubview(touchBtn);
}

void UTConversationSettingPushCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    // 36 is 16 on the left and 20 on the right; in a row 50 high the label starts at 10.
    nameLabel->setFrame(CGRectMake(16, (bounds.size.height - 30) / 2, bounds.size.width - 36, 30));
    // Added after the label, so it lies on top and takes the touches across the full width, down
    // to a fixed 44.
    touchBtn->setFrame(CGRectMake(0, 0, bounds.size.width, 44));
}

UTConversationSettingSwichCell::UTConversationSettingSwichCell(UITableViewCellStyle style,
                                                               std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    label = std::make_shared<UILabel>();
    label->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(label);
    swich = std::make_shared<UISwitch>();
    swich->setOnTintColor(UIColor::colorWithRed(0.13, 0.8, 0.65, 1));
    contentView()->addSubview(swich);
}

void UTConversationSettingSwichCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    label->setFrame(CGRectMake(16, (bounds.size.height - 30) / 2, bounds.size.width - 100, 30));
    // Leaves 30 free on the right: in a row 320 wide the switch runs from 255 to 290, and the
    // label ends before it at 236.
    swich->setFrame(CGRectMake(bounds.size.width - 30 - 35, (bounds.size.height - 33) / 2, 35, 33));
}
