/*
 * Builds the search band of a list, makes it the table's header view and returns the bar inside
 * it. The band takes the caller's frame, while the bar's width comes from the screen: on a
 * 320-point screen it is 302 wide, with 9 points free on each side.
 */
#include "Views/ListSearchHeader.h"

#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIScreen.h"

namespace ListSearchHeader {

std::shared_ptr<UISearchBar> install(UITableView& table, CGRect frame,
                                     std::weak_ptr<UISearchBarDelegate> delegate) {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<UIView>(frame);
    header->setBackgroundColor(UIColor::colorWithRGB255(230, 232, 236));
    header->layer().borderWidth = 1;
    header->layer().borderColor = UIColor::colorWithRGB255(202, 200, 205);
    auto searchBar = std::make_shared<UISearchBar>(CGRectMake(9, 5, width - 18, 38));
    searchBar->setImage(UIImage::imageNamed("sousuo"), UISearchBarIcon::Search, UIControlStateNormal);
    searchBar->setPlaceholder("搜索");
    searchBar->layer().borderWidth = 1;
    searchBar->layer().borderColor = UIColor::colorWithRGB255(215, 215, 220);
    searchBar->layer().cornerRadius = 3;
    // Clipping makes the corner radius cut the bar's own content.
    searchBar->setClipsToBounds(true);
    searchBar->setBarTintColor(UIColor::whiteColor());
    // Passed as a weak pointer, so the caller must keep the delegate alive elsewhere.
    searchBar->setDelegate(std::move(delegate));
    header->addSubview(searchBar);
    table.setTableHeaderView(header);
    return searchBar;
}

}  // namespace ListSearchHeader
