/*
 * Builds a table row with one name label, which is laid out once, at construction, from the
 * screen's width.
 */
#include "Views/AddressAreaChooseTableViewCell.h"

#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kAreaRowHeight = 44;
constexpr CGFloat kInset = 15;

}  // namespace

AddressAreaChooseTableViewCell::AddressAreaChooseTableViewCell(UITableViewCellStyle style,
                                                               std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    // The screen's width counts here, not the cell's own: a 375-point screen gives a label 345
    // points wide.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    addressNameLabel = std::make_shared<UILabel>(CGRectMake(kInset, 0, width - 2 * kInset, kAreaRowHeight));
    addressNameLabel->setFont(UIFont::systemFontOfSize(15));
    contentView()->addSubview(addressNameLabel);
}
