#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIView.h"

// The "+" board under a conversation's input bar: items by tag, each an image and a title
// button. A tap on an item runs `itemTapped` with its tag.
class ChatPluginBoardView : public UIView {
public:
    // The client's standard items.
    static constexpr int kAlbumTag = 1001;
    static constexpr int kCameraTag = 1002;
    static constexpr int kLocationTag = 1003;

    struct Item {
        int tag = 0;
        std::string imageName;
        std::string title;
    };

    explicit ChatPluginBoardView(CGRect frame);

    const std::vector<Item>& items() const { return items_; }
    void insertItemWithImage(const std::string& imageName, const std::string& title, int tag);
    void updateItemAtIndex(size_t index, const std::string& imageName, const std::string& title);
    void removeItemWithTag(int tag);

    std::function<void(int tag)> itemTapped;

    std::string className() const override { return "ChatPluginBoardView"; }

private:
    void rebuild();

    std::vector<Item> items_;
};
