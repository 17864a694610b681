/*
 * Builds a channel's badge as two layers on the same 40 × 29 frame and fills them on each show;
 * the struct shares ownership of both views with its copies.
 */
#include "Views/ChannelBadge.h"

#include "Views/ListUniversalTableViewCell.h"

ChannelBadge ChannelBadge::addTo(UIView& content) {
    ChannelBadge badge;
    badge.image = std::make_shared<UIImageView>(CGRectMake(12, 24, 40, 29));
    badge.image->layer().cornerRadius = 2;
    badge.image->setClipsToBounds(true);
    content.addSubview(badge.image);
    badge.sign = std::make_shared<UILabel>(CGRectMake(12, 24, 40, 29));
    badge.sign->setTextColor(UIColor::whiteColor());
    badge.sign->setTextAlignment(NSTextAlignment::Center);
    badge.sign->setFont(UIFont::systemFontOfSize(16));
    // Added after the image, so the word lies on top.
    content.addSubview(badge.sign);
    return badge;
}

void ChannelBadge::show(const std::optional<std::string>& keyColor,
                        const std::optional<std::string>& keyWord) const {
    // A missing word clears the text, so a reused row does not keep the last channel's.
    sign->setText(keyWord.value_or(""));
    image->setImage(
        ListUniversalTableViewCell::makeSubscribeImageWithType(keyColor ? Value(*keyColor) : Value()));
}
