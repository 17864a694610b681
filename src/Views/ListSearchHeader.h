#pragma once

#include <memory>

#include "Platform/UIKit/UISearchBar.h"
#include "Platform/UIKit/UITableView.h"

// The search header of the lists: a grey band 48 points high holding a search bar with the
// "sousuo" icon, the hint "搜索", a thin border, rounded corners and a white tint. The bar never
// edits itself: its delegate opens the list's search overlay when it is tapped.
namespace ListSearchHeader {

constexpr CGFloat kHeight = 48;

// Makes the header at `frame` the table's header view; its search bar.
std::shared_ptr<UISearchBar> install(UITableView& table, CGRect frame,
                                     std::weak_ptr<UISearchBarDelegate> delegate);

}  // namespace ListSearchHeader
