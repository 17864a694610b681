#include "Controllers/Subscribe/SearchSubscribeViewController.h"

#include "Models/Items/SearchSubscribeModel.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/SearchSubscribeCell.h"

namespace {

constexpr CGFloat kFirstHeaderHeight = 25;

UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

}  // namespace

void SearchSubscribeViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    creatSearchView();
    auto table = tableView();
    table->registerClass<SearchSubscribeCell>(SearchSubscribeCell::kReuseIdentifier);
    std::weak_ptr<SearchSubscribeViewController> weak =
        std::static_pointer_cast<SearchSubscribeViewController>(shared_from_this());
    disposeBag.add(searchViewModel()->requestDataCommand->executing().subscribeNext([weak](bool executing) {
        auto self = weak.lock();
        if (!self) return;
        if (executing && !self->viewModel()->dataSource.get()) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
        } else {
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        }
    }));
}

// The opening list is asked for once the screen's bindings are in place.
void SearchSubscribeViewController::viewDidFinishLoading() {
    KAVOTableViewController::viewDidFinishLoading();
    searchViewModel()->requestDataCommand->execute(Value());
}

void SearchSubscribeViewController::creatSearchView() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 48));
    header->setBackgroundColor(rgb(230, 232, 236));
    header->layer().borderWidth = 1;
    header->layer().borderColor = rgb(202, 200, 205);
    searchBar = std::make_shared<UISearchBar>(CGRectMake(9, 5, width - 18, 38));
    searchBar->setImage(UIImage::imageNamed("sousuo"), UISearchBarIcon::Search, UIControlStateNormal);
    searchBar->setPlaceholder("搜索");
    searchBar->setDelegate(std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
    searchBar->layer().borderWidth = 1;
    searchBar->layer().borderColor = rgb(215, 215, 220);
    searchBar->layer().cornerRadius = 3;
    searchBar->setClipsToBounds(true);
    searchBar->setBarTintColor(UIColor::whiteColor());
    header->addSubview(searchBar);
    auto table = tableView();
    table->setTableHeaderView(header);
    table->setBackgroundColor(rgb(236, 236, 236));
}

std::shared_ptr<UITableViewCell> SearchSubscribeViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(SearchSubscribeCell::kReuseIdentifier, indexPath);
}

void SearchSubscribeViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                  const Value& object) {
    auto* row = dynamic_cast<SearchSubscribeCell*>(&cell);
    auto channel = object.objectAs<SearchSubscribeModel>();
    if (!row || !channel) return;
    row->searchViewModel = searchViewModel();
    row->setSearchSubscribeModel(channel);
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
}

CGFloat SearchSubscribeViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? kFirstHeaderHeight : 0;
}

std::shared_ptr<UIView> SearchSubscribeViewController::tableViewViewForHeaderInSection(UITableView&,
                                                                                       int section) {
    if (section != 0) return nullptr;
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<UIImageView>(CGRectMake(0, 0, width, kFirstHeaderHeight));
    header->setImage(UIImage::imageNamed("subscribe"));
    auto label = std::make_shared<UILabel>(CGRectMake(14, 0, width - 14, 22));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::colorWithWhite(0.4, 1));
    label->setFont(UIFont::systemFontOfSize(16));
    label->setText("相关订阅");
    header->addSubview(label);
    return header;
}

CGFloat SearchSubscribeViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return SearchSubscribeCell::kRowHeight;
}

bool SearchSubscribeViewController::searchBarShouldBeginEditing(UISearchBar&) {
    SearchView::toggleOver(*this, searchView, *searchBar, &SearchSubscribeViewController::search,
                           &SearchSubscribeViewController::cancelSearch);
    return false;
}

void SearchSubscribeViewController::search(const std::string& keyword) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    searchViewModel()->keyWord = keyword;
    searchViewModel()->requestDataCommand->execute(Value(keyword));
}

void SearchSubscribeViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (rowCount(viewModel()->dataSource.get()) > 0 && !searchView->searchBar->text().empty()) return;
    searchBar->setText("");
    searchViewModel()->keyWord = "";
    searchViewModel()->requestDataCommand->execute(Value(""));
}
