/*
 * Lays out one comment of the feed: a portrait on the left and, beside it, name, time, comment
 * text and item title from top to bottom. The constructor sets the fonts and the frames that stay
 * fixed, while bindObject fills the labels and places the two whose position depends on the text.
 * heightForComment measures with the same font and width, so the row height and the labels inside
 * it agree.
 */
#include "Views/Chat/CommunicateTableViewCell.h"

#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/TextMetrics.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/Chat/PortraitLookup.h"

namespace {

constexpr CGFloat kCommentFontSize = 15;

// The text starts at 65 and keeps 10 free on the right, so a 375 point screen leaves 300.
CGFloat commentWidth() {
    return UIScreen::mainScreen().bounds().size.width - 75;
}

}  // namespace

CommunicateTableViewCell::CommunicateTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    portraintImageView = std::make_shared<UIImageView>(CGRectMake(15, 15, 40, 40));
    portraintImageView->layer().cornerRadius = 20;
    portraintImageView->setClipsToBounds(true);
    nameLabel = std::make_shared<UILabel>(CGRectMake(65, 15, 150, 20));
    timeLabel = std::make_shared<UILabel>(CGRectMake(65, 37, 200, 16));
    timeLabel->setFont(UIFont::systemFontOfSize(12));
    timeLabel->setTextColor(UIColor::grayColor());
    commentContentLabel = std::make_shared<UILabel>();
    commentContentLabel->setFont(UIFont::systemFontOfSize(kCommentFontSize));
    commentContentLabel->setNumberOfLines(0);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(UIFont::systemFontOfSize(13));
    titleLabel->setTextColor(UIColor::grayColor());
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{portraintImageView, nameLabel, timeLabel,
                                                                 commentContentLabel, titleLabel})
        contentView()->addSubview(view);
}

// The 90 on top of the text is 60 above it, a gap of 5, the title's 18 and 7 below.
CGFloat CommunicateTableViewCell::heightForComment(const std::string& commentContent) {
    return TextMetrics::sizeOfText(commentContent, UIFont::systemFontOfSize(kCommentFontSize), commentWidth())
               .height +
           90;
}

std::string CommunicateTableViewCell::dateWithTimestamp(const std::string& time) {
    // Dividing as a double keeps the fraction: 1500 becomes 1.5 seconds.
    double seconds = static_cast<double>(Value(time).integer()) / 1000;
    // A time past the clock's range shows as one that is no number: the instant 0.
    return formatDate(Date::fromTimeIntervalSince1970(seconds).value_or(Date()), "yyyy-MM-dd HH:mm:ss");
}

void CommunicateTableViewCell::bindObject(const MyCommentRecord& item) {
    nameLabel->setText(item.name);
    commentContentLabel->setText(item.commentContent);
    titleLabel->setText(item.resourceName);
    timeLabel->setText(dateWithTimestamp(item.time));
    // Takes off the 90 that heightForComment adds, so both numbers must change together. Text 36
    // high gives a row of 126 and puts the title at 101.
    CGFloat height = heightForComment(item.commentContent) - 90;
    commentContentLabel->setFrame(CGRectMake(65, 60, commentWidth(), height));
    titleLabel->setFrame(CGRectMake(65, 65 + height, commentWidth(), 18));
    showPortraitOfUser(portraintImageView, item.uid, PortraitCaching::ReadAndFill);
}
