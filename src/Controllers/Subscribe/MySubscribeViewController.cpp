/*
 * Runs a list of followed channels from one data source, which is reloaded on each appearance and
 * edited in place after an unfollow. The request command's executing signal drives both the
 * loading indicator and the empty notice, so the methods that start a request leave those views
 * alone. A tap or the "+" button builds a view model and hands it to the navigation services. An
 * unfollow goes through a second command, whose result code decides whether the row is taken out
 * locally.
 */
#include "Controllers/Subscribe/MySubscribeViewController.h"

#include <algorithm>

#include "Categories/StringUtil.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"
#include "Views/MySubscribeTableViewCell.h"

namespace {

constexpr CGFloat kMySubscribeHeaderHeight = 22;
constexpr CGFloat kMySubscribeRowHeight = 72;

}  // namespace

void MySubscribeViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    viewModel()->title.set("我的订阅");
    auto self = std::static_pointer_cast<MySubscribeViewController>(shared_from_this());
    flatPlainButton = FlatButton::buttonWithFrame(CGRectMake(0, 0, 20, 20), FlatButtonType::Add,
                                                  FlatButtonStyle::Plain, false);
    flatPlainButton->lineThickness = 2;
    flatPlainButton->setTintColor(UIColor::whiteColor());
    flatPlainButton->addTarget(self, &MySubscribeViewController::findSubscribe, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(flatPlainButton));
    auto table = tableView();
    table->registerClass<MySubscribeTableViewCell>(MySubscribeTableViewCell::kReuseIdentifier);
    backGroundView = std::make_shared<BacgroundLabelView>(
        CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, table->frame().size.height));
    backGroundView->setTipString("暂无订阅");
    view()->addSubview(backGroundView);
    // The notice starts out visible; the executing handler in bindViewModel hides it when a
    // request begins and decides afresh when that request ends.
    showEmptyNotice(backGroundView, true);
}

void MySubscribeViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    // The subscription goes into this controller's own disposeBag, so the callback holds a weak
    // pointer: a strong one would make the controller keep itself alive.
    std::weak_ptr<MySubscribeViewController> weak =
        std::static_pointer_cast<MySubscribeViewController>(shared_from_this());
    disposeBag.add(
        mySubscribeViewModel()->requestDataCommand->executing().subscribeNext([weak](bool executing) {
            auto self = weak.lock();
            if (!self) return;
            if (executing) {
                // The indicator is only for a list without rows. A reload on a later appearance
                // leaves the present rows uncovered until the new ones arrive.
                if (rowCount(self->viewModel()->dataSource.get()) == 0)
                    KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
                self->showEmptyNotice(self->backGroundView, false);
                return;
            }
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
            self->showEmptyTextWhenEmpty();
        }));
}

void MySubscribeViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    mySubscribeViewModel()->requestDataCommand->execute(Value(1));
}

std::shared_ptr<UITableViewCell> MySubscribeViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(MySubscribeTableViewCell::kReuseIdentifier, indexPath);
}

void MySubscribeViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                              const Value& object) {
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* row = dynamic_cast<MySubscribeTableViewCell*>(&cell);
    auto channel = object.objectAs<MySubscribeModel>();
    if (row && channel) row->setMySubscribeModel(*channel);
}

CGFloat MySubscribeViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    // Before the first result the data source has no value, and after the last unfollow it has no
    // sections; both give height 0. Otherwise each section gets the same 22 points for its letter.
    const auto& sections = viewModel()->dataSource.get();
    return sections && !sections->empty() ? kMySubscribeHeaderHeight : 0;
}

CGFloat MySubscribeViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 0;
}

CGFloat MySubscribeViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kMySubscribeRowHeight;
}

void MySubscribeViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto channel = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<MySubscribeModel>();
    if (!channel) return;
    auto services = viewModel()->services();
    // The view model is filled completely before it is pushed, because
    // SubscribeDetailViewController requests its first page in its constructor. Missing optional
    // texts become empty strings, and the name is set twice, once for the page header and once for
    // the page itself.
    auto page = create<SubscribeDetailViewModel>(services);
    auto& header = *page->subscribeDetailHeaderViewModel;
    header.name = channel->name.value_or("");
    header.subject = channel->keyWord.value_or("");
    header.fansNum = channel->fansNum;
    header.desc = channel->desc.value_or("");
    page->subscriberCode = channel->code.value_or("");
    page->create = channel->created.value_or("");
    page->name = channel->name.value_or("");
    // The closure holds services and page themselves, not this controller, so the push still has
    // what it needs if the controller is gone by then.
    dispatchMain([services, page] { services->pushViewModel(page, true); });
}

UITableViewCellEditingStyle MySubscribeViewController::tableViewEditingStyleForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return UITableViewCellEditingStyle::Delete;
}

std::optional<std::string>
MySubscribeViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath&) {
    return "取消订阅";
}

// The row stays until the service has taken the unfollow: a refused one keeps following.
void MySubscribeViewController::tableViewCommitEditingStyle(UITableView&,
                                                            UITableViewCellEditingStyle editingStyle,
                                                            const NSIndexPath& indexPath) {
    if (editingStyle != UITableViewCellEditingStyle::Delete) return;
    auto channel = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<MySubscribeModel>();
    if (!channel) return;
    std::weak_ptr<MySubscribeViewController> weak =
        std::static_pointer_cast<MySubscribeViewController>(shared_from_this());
    // The callback remembers the channel object rather than the index path, since rows may have
    // moved by the time the answer comes. Only result code 1 removes the row; the table is
    // reloaded for other codes too, so that a refused row is drawn again.
    disposeBag.add(mySubscribeViewModel()
                       ->cancelSubscribeCommand->execute(Value(channel->code.value_or("")))
                       .subscribeNext([weak, channel](const Value& resultCode) {
                           auto self = weak.lock();
                           if (!self) return;
                           if (resultCode.integer() == 1) self->removeChannel(channel);
                           if (auto table = self->tableView()) table->reloadData();
                       }));
}

// Works on a copy of the sections and looks for the row by object identity, not by code. If a
// reload has meanwhile put new objects in place, nothing matches and the same sections are set
// again.
void MySubscribeViewController::removeChannel(const std::shared_ptr<MySubscribeModel>& channel) {
    auto model = mySubscribeViewModel();
    KAVOSections sections = model->dataSource.get().value_or(KAVOSections{});
    for (size_t s = 0; s < sections.size(); ++s) {
        auto& rows = sections[s];
        auto found =
            std::find_if(rows.begin(), rows.end(), [&](const Value& row) { return row.object() == channel; });
        if (found == rows.end()) continue;
        rows.erase(found);
        // Sections and index titles run in parallel, so both lose the same position. With titles
        // A, B and one row under A, removing that row erases section 0 and title 0, and B becomes
        // 0 in both. The size check covers a title list shorter than the sections.
        if (rows.empty()) {
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(s));
            if (s < model->sectionIndexTitles.size())
                model->sectionIndexTitles.erase(model->sectionIndexTitles.begin() +
                                                static_cast<std::ptrdiff_t>(s));
        }
        // Stopping here matters: once a section is erased, rows no longer refers to a valid
        // element and s already points at the following section.
        break;
    }
    // Set after the titles have been trimmed, so that whoever reacts to the new sections finds
    // titles that match them.
    model->dataSource.set(sections);
    showEmptyTextWhenEmpty();
}

// Counts sections, not rows: a lone section without rows would hide the notice. That is why
// removeChannel drops a section together with its last row.
void MySubscribeViewController::showEmptyTextWhenEmpty() {
    const auto& sections = viewModel()->dataSource.get();
    showEmptyNotice(backGroundView, !sections || sections->empty());
}

// Target of the "+" button. Each tap makes a new SearchViewModel, so no keyword is carried over
// from an earlier search.
void MySubscribeViewController::findSubscribe() {
    auto services = viewModel()->services();
    auto search = create<SearchViewModel>(services);
    dispatchMain([services, search] { services->pushViewModel(search, true); });
}
