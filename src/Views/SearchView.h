#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UISearchBar.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIViewController.h"

// A full-screen search overlay with its own search bar and a "取消" button over a darkened
// screen. Cancelling (the button, or a touch anywhere outside the bar and the button) and
// searching (the keyboard's search key) hide the overlay first, then tell the owner.
//
//   auto search = std::make_shared<SearchView>(UIScreen::mainScreen().bounds());
//   search->setSearchBlock([=](const std::string& keyword) { ... });
//   search->setCancelBlock([=] { ... });
//   view()->addSubview(search);
class SearchView : public UIView {
public:
    explicit SearchView(CGRect frame);

    void setCancelBlock(std::function<void()> block) { cancelBlock = std::move(block); }
    void setSearchBlock(std::function<void(const std::string& keyword)> block) {
        searchBlock = std::move(block);
    }

    // Puts the keyboard away, hides the overlay, then runs cancelBlock.
    void cancelAction();
    // What the keyboard's search key does: hides the overlay, then runs searchBlock with the text.
    void search();

    void touchesBegan(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }

    std::shared_ptr<UISearchBar> searchBar;
    std::function<void()> cancelBlock;
    std::function<void(const std::string& keyword)> searchBlock;

    std::string className() const override { return "SearchView"; }

    // What a list screen does when its header's search bar is tapped: hides the navigation bar
    // and shows the overlay (made on first use, over `screen`'s view) with the keyboard up and the
    // header's text, or hides it again; the header bar itself never edits.
    static void toggleOver(UIViewController& screen, std::shared_ptr<SearchView>& overlay,
                           const UISearchBar& header, std::function<void(const std::string&)> onSearch,
                           std::function<void()> onCancel);
    // The same for a screen whose own members search and cancel; the overlay holds it weakly.
    template <class Screen>
    static void toggleOver(Screen& screen, std::shared_ptr<SearchView>& overlay, const UISearchBar& header,
                           void (Screen::*onSearch)(const std::string&), void (Screen::*onCancel)()) {
        std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(screen.shared_from_this());
        toggleOver(
            screen, overlay, header,
            [weak, onSearch](const std::string& keyword) {
                if (auto self = weak.lock()) ((*self).*onSearch)(keyword);
            },
            [weak, onCancel] {
                if (auto self = weak.lock()) ((*self).*onCancel)();
            });
    }

private:
    class BarDelegate;

    void initViews();

    std::shared_ptr<BarDelegate> barDelegate_;
};
