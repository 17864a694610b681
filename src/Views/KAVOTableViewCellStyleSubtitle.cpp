/*
 * A table row that forces the subtitle style and lays out its picture and two texts at fixed
 * places.
 */
#include "Views/KAVOTableViewCellStyleSubtitle.h"

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

KAVOTableViewCellStyleSubtitle::KAVOTableViewCellStyleSubtitle(UITableViewCellStyle,
                                                               std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Subtitle, std::move(reuseIdentifier)) {}

void KAVOTableViewCellStyleSubtitle::layoutSubviews() {
    // The base layout runs first, so the frames below replace the ones it sets.
    UITableViewCell::layoutSubviews();
    auto picture = imageView();
    // Needed for the rounded corners to cut the picture itself.
    picture->layer().masksToBounds = true;
    picture->layer().cornerRadius = 35.5;
    picture->setFrame(CGRectMake(15, 15, 70, 70));
    auto title = textLabel();
    title->setFrame(CGRectMake(100, 30, 200, 20));
    title->setFont(UIFont::systemFontOfSize(18));
    auto detail = detailTextLabel();
    detail->setFrame(CGRectMake(100, 57, 150, 20));
    detail->setFont(UIFont::systemFontOfSize(16));
}
