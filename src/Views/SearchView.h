#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UISearchBar.h"
#include "Platform/UIKit/UIView.h"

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

    std::shared_ptr<UISearchBar> searchBar;
    std::function<void()> cancelBlock;
    std::function<void(const std::string& keyword)> searchBlock;

    std::string className() const override { return "SearchView"; }

private:
    class BarDelegate;

    void initViews();

    std::shared_ptr<BarDelegate> barDelegate_;
};
