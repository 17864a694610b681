/*
 * Shared drawing steps for list rows: placing the unread dot by the measured title, and filling a
 * video's cover together with its player id. Both work on views the row passes in and keep no
 * state of their own.
 */
#include "Views/ItemRowParts.h"

#include "Categories/LabelUtil.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr const char* kCoverPlaceholder = "shipin";
// Titles are measured on one line, wider than any row.
constexpr CGFloat kTitleBoxWidth = 1000;
// The same height as the title label in ListUniversalTableViewCell.
constexpr CGFloat kTitleBoxHeight = 21;

}  // namespace

namespace ItemRowParts {

// The title is measured here, so its text and font must be set before the call.
void placeUnreadDot(UIImageView& dot, UILabel& title, bool read) {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat titleWidth = boundingRectWithSize(title, CGSizeMake(kTitleBoxWidth, kTitleBoxHeight)).width;
    CGFloat x = titleWidth < width - 103 ? titleWidth + 20 : width - 95;
    dot.setFrame(CGRectMake(x, 8, 9, 9));
    dot.setHidden(read);
}

void showVideoCover(UIImageView& cover, std::string& playerId, const Value& entry) {
    if (entry.isString()) return;
    // The size check guarantees that both entries exist before they are read.
    if (entry.isArray() && entry.array().size() == 2) {
        cover.setImageWithURL(entry[0].string(), UIImage::imageNamed(kCoverPlaceholder));
        playerId = entry[1].string();
        return;
    }
    cover.setImage(UIImage::imageNamed(kCoverPlaceholder));
    // Without this a reused row would keep the player id of the video it showed before.
    playerId.clear();
}

}  // namespace ItemRowParts
