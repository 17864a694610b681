/*
 * Keeps an ordered list of items and shows it as a grid of buttons, four to a row. Changes to the
 * list end in rebuild(), which throws the buttons away and creates new ones in list order.
 */
#include "Platform/ChatUI/ChatPluginBoardView.h"

#include <algorithm>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImage.h"

namespace {

constexpr CGFloat kItemSize = 70;

}  // namespace

ChatPluginBoardView::ChatPluginBoardView(CGRect frame) : UIView(frame) {
    items_ = {{kAlbumTag, "actionbar_picture_icon", "图片"},
              {kCameraTag, "actionbar_camera_icon", "拍照"},
              {kLocationTag, "actionbar_location_icon", "位置"}};
    rebuild();
}

void ChatPluginBoardView::insertItemWithImage(const std::string& imageName, const std::string& title,
                                              int tag) {
    items_.push_back({tag, imageName, title});
    rebuild();
}

void ChatPluginBoardView::updateItemAtIndex(size_t index, const std::string& imageName,
                                            const std::string& title) {
    // An index past the end changes nothing.
    if (index >= items_.size()) return;
    items_[index].imageName = imageName;
    items_[index].title = title;
    rebuild();
}

void ChatPluginBoardView::removeItemWithTag(int tag) {
    // Tags are not checked for uniqueness on insertion, so this removes every item that shares the
    // tag.
    std::erase_if(items_, [tag](const Item& item) { return item.tag == tag; });
    rebuild();
}

void ChatPluginBoardView::rebuild() {
    // Loops over a copy, since removing a view alters the list of subviews being walked.
    for (const auto& old : std::vector(subviews())) old->removeFromSuperview();
    for (size_t i = 0; i < items_.size(); ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        // Item 5, counted from zero, lands in column 1 of row 1, at (70, 70).
        button->setFrame(CGRectMake(kItemSize * static_cast<CGFloat>(i % 4),
                                    kItemSize * static_cast<CGFloat>(i / 4), kItemSize, kItemSize));
        button->setImage(UIImage::imageNamed(items_[i].imageName), UIControlStateNormal);
        button->setTitle(items_[i].title, UIControlStateNormal);
        button->setTag(items_[i].tag);
        int tag = items_[i].tag;
        button->addTarget(
            nullptr,
            [this, tag](const auto&) {
                // Looked up at the tap, so the handler may be set after the buttons exist.
                if (itemTapped) itemTapped(tag);
            },
            UIControlEventTouchUpInside);
        addSubview(button);
    }
}
