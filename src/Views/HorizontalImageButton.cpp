/*
 * Draws a button made of an icon and a short label, and a bar of three such buttons. The setters
 * mostly store state; layoutSubviews() passes the bounds to drawRect(), which derives the icon,
 * frames, colours and border from that state. The label text is shared ground: setAmount() writes
 * it at once, drawRect() rewrites it only for a zero count, and the accessibility label and
 * description read it back.
 */
#include "Views/HorizontalImageButton.h"

#include <algorithm>

#include "Categories/ColorUtil.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

struct KindLook {
    const char* name;
    const char* icon;
    const char* selectedIcon;
    const char* whiteIcon;
    const char* whiteSelectedIcon;
};

const KindLook* lookOf(uint64_t type) {
    // Indexed by the button's type, so the rows must stay in the order of
    // HorizontalImageButton::Kind.
    static const KindLook looks[] = {
        {"评论", "commentclick", "commentclick", "Baicommentclick", "Baicommentclick"},
        {"收藏", "shoucangkong", "shoucangshixin", "Baishoucangkong", "Baishoucangshixin"},
        {"赞", "zannoclick", "zanclick", "Baizannoclick", "Baizanclick"},
    };
    // The type is unsigned, so one comparison covers the whole range; an unknown type gets null,
    // which callers turn into an empty name and no icon.
    return type < std::size(looks) ? &looks[type] : nullptr;
}

std::string kindName(uint64_t type) {
    const KindLook* look = lookOf(type);
    return look ? look->name : "";
}

constexpr CGFloat kIconSide = 25;

}  // namespace

HorizontalImageButton::HorizontalImageButton(CGRect frame) : UIButton(frame) {
    iconImageView = std::make_shared<UIImageView>();
    addSubview(iconImageView);
    amountLabel = std::make_shared<UILabel>();
    addSubview(amountLabel);
}

void HorizontalImageButton::setAmount(uint64_t amount) {
    amount_ = amount;
    if (amount == 0) {
        amountLabel->setText(kindName(type_));
    } else if (style_ == 0) {
        amountLabel->setText(std::to_string(amount));
    } else if (style_ == 1) {
        amountLabel->setText(logoString_);
    }
}

void HorizontalImageButton::setIsSelect(bool isSelect) {
    isSelect_ = isSelect;
    // The icon is chosen in drawRect(), which the coming layout pass reaches through
    // layoutSubviews().
    setNeedsLayout();
}

void HorizontalImageButton::layoutSubviews() {
    UIButton::layoutSubviews();
    drawRect(bounds());
}

void HorizontalImageButton::drawRect(CGRect rect) {
    const KindLook* look = lookOf(type_);
    const char* icon = nullptr;
    if (look) {
        if (textColor_ != 0) {
            icon = isSelect_ ? look->whiteSelectedIcon : look->whiteIcon;
        } else {
            icon = isSelect_ ? look->selectedIcon : look->icon;
        }
    }
    // setType() leaves the label alone, so a button whose amount was never set gets its name here.
    if (amount_ == 0) amountLabel->setText(kindName(type_));
    iconImageView->setImage(icon ? UIImage::imageNamed(icon) : nullptr);
    // Icon and label sit around the centre: in a rect of 120 by 40 at the origin the icon starts
    // at (35, 6) and ends at x 60, and the label starts at (61, 11).
    iconImageView->setFrame(
        CGRectMake(CGRectGetMidX(rect) - kIconSide, CGRectGetMidY(rect) - 14, kIconSide, kIconSide));
    amountLabel->setFrame(
        CGRectMake(CGRectGetMaxX(iconImageView->frame()) + 1, CGRectGetMidY(rect) - 9, 40, 14));
    amountLabel->setTextColor(textColor_ != 0 ? UIColor::whiteColor() : colorWithHue(0.46, 0.71, 0.75));
    amountLabel->setFont(UIFont::systemFontOfSize(15));
    if (textColor_ == 0) {
        layer().borderColor = UIColor::colorWithRGB255(227, 227, 229);
        layer().borderWidth = 0.3;
    } else {
        // Clears the border an earlier pass may have drawn under the other colour scheme.
        layer().borderWidth = 0;
    }
}

std::string HorizontalImageButton::accessibilityLabel() const {
    const std::string& shown = amountLabel->text();
    // all_of is true for an empty range, so the empty text is ruled out first. "12" counts as a
    // number and falls through to the icon's name, while "赞" is returned as it stands.
    bool count = !shown.empty() &&
                 std::all_of(shown.begin(), shown.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!shown.empty() && !count) return shown;
    if (auto image = iconImageView->image()) return image->displayName();
    return UIButton::accessibilityLabel();
}

void HorizontalImageButton::describe(ScreenDescription& description) const {
    std::string line = "button " + quotedForDescription(amountLabel->text());
    if (auto image = iconImageView->image()) line += " image " + quotedForDescription(image->displayName());
    description.addLine(line + stateSuffix());
}

HorizontalView::HorizontalView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::colorWithRGB255(245, 245, 248));
    // The thirds come from the screen's width, not the frame's: on a screen 375 wide the buttons
    // start at 0, 125 and 250 even if the bar is narrower.
    CGFloat third = UIScreen::mainScreen().bounds().size.width / 3;
    CGFloat height = bounds().size.height;
    auto make = [&](uint64_t type, CGFloat x) {
        auto button = std::make_shared<HorizontalImageButton>(CGRectMake(x, 0, third, height));
        button->setType(type);
        button->setStyle(0);
        addSubview(button);
        return button;
    };
    commentButton = make(HorizontalImageButton::Comment, 0);
    collectButton = make(HorizontalImageButton::Favourite, third);
    clickButton = make(HorizontalImageButton::Praise, 2 * third);
}
