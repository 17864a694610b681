/*
 * Builds the user's own page as a table: a header row for the account, then menu sections that
 * depend on the account's kind. loadData turns the current account record into dataArr, and the
 * table methods answer from that array alone. It runs on each appearance and on each account
 * notification. A tap does not use dataArr: it looks up the command in the static entry tables,
 * whose section 0 is the table's section 1. The order of the entries in those tables therefore
 * decides both what is shown and what is run.
 */
#include "Controllers/My/MyViewController.h"

#include "Categories/ScrollViewUtil.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UINavigationController.h"

namespace {

constexpr char kPortraitPlaceholder[] = "touxiang";

struct MenuEntry {
    const char* image;
    const char* title;
    // A pointer to a member, not a command: the static tables hold no view model, and the tap
    // handler applies the pointer to the current one.
    std::shared_ptr<Command> MyViewModel::*command;
};

using EntrySections = std::vector<std::vector<MenuEntry>>;

// The entries after the header, by account kind.
const EntrySections& boundEntries() {
    // Built once, on first use, then shared. With the header the table has five sections, of 1, 2,
    // 3, 2 and 1 rows.
    static const EntrySections sections = {
        {{"class", "我的班级", &MyViewModel::myClassCommand},
         {"subcribe", "我的订阅", &MyViewModel::mySubscribeCommand}},
        {{"teacher", "我的老师", &MyViewModel::myTeachersCommand},
         {"classmate", "我的同学", &MyViewModel::myClassmatesCommand},
         {"collect", "我的收藏", &MyViewModel::myCollectionCommand}},
        {{"order", "我的订单", &MyViewModel::myOrderCenterCommand},
         {"app", "我的应用", &MyViewModel::myAppCollentionCommand}},
        {{"set", "设置", &MyViewModel::settingsCommand}},
    };
    return sections;
}

const EntrySections& unboundEntries() {
    // With the header this makes four sections, of 1, 2, 1 and 1 rows. Classes, teachers,
    // classmates and orders are left out.
    static const EntrySections sections = {
        {{"subcribe", "我的订阅", &MyViewModel::mySubscribeCommand},
         {"collect", "我的收藏", &MyViewModel::myCollectionCommand}},
        {{"app", "我的应用", &MyViewModel::myAppCollentionCommand}},
        {{"set", "设置", &MyViewModel::settingsCommand}},
    };
    return sections;
}

const EntrySections& entriesFor(int64_t type) {
    // Just the one unbound kind is singled out. Any other value, including the 0 used when there
    // is no account record, gets the bound entries.
    return type == AccountRecord::unboundType ? unboundEntries() : boundEntries();
}

const UIColor kTextGrey{0.2, 0.2, 0.2, 1};

}  // namespace

MyViewController::MyViewController(std::shared_ptr<MyViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {}

void MyViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    setTitle(viewModel()->title.get());
    // The insets are set by hand on the next line, so the automatic adjustment is turned off
    // first; otherwise both could shift the content.
    setAutomaticallyAdjustsScrollViewInsets(false);
    addBarInsets(*tableView(), {64, 0, 49, 0});
    // The controller owns the observer and the observer owns the block, so a strong capture would
    // be a cycle that keeps the controller alive. shared_from_this also requires that a shared_ptr
    // already owns the controller.
    std::weak_ptr<MyViewController> weak = std::static_pointer_cast<MyViewController>(shared_from_this());
    accountObserver_ = CurrentAccount::observe([weak] {
        if (auto self = weak.lock()) self->loadData();
    });
}

void MyViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(true);
    loadData();
}

void MyViewController::loadData() {
    auto account = CurrentAccount::record();
    // Without an account record the kind is 0 and the texts stay empty, so the header is still
    // built, in its bound form.
    type = account ? account->type : 0;
    std::string portraitUrl = account ? account->portraitUrl : "";
    // The unbound header shows the raw login in place of the student name, and its third field is
    // the notice that configureHeader draws in a label of its own.
    Row header = type == AccountRecord::unboundType
                     ? Row{portraitUrl, SessionKeychain::rawLogin().value_or(""), "未绑定学号"}
                     : Row{portraitUrl, account ? account->studentName : "",
                           "学号：" + (account ? account->code : std::string())};
    // Replaces the old rows as a whole, with the header as the single row of section 0. The entry
    // sections are appended after it, which gives the offset of one that the tap handler takes off
    // again.
    dataArr = {{header}};
    for (const auto& section : entriesFor(type)) {
        std::vector<Row> rows;
        for (const MenuEntry& entry : section) rows.push_back({entry.image, entry.title});
        dataArr.push_back(rows);
    }
    // There may be no table yet; the rows are then ready for when it first asks.
    if (auto table = tableView()) table->reloadData();
}

int MyViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<int>(dataArr.size());
}

int MyViewController::tableViewNumberOfRowsInSection(UITableView&, int section) {
    if (section < 0 || section >= static_cast<int>(dataArr.size())) return 0;
    return static_cast<int>(dataArr[section].size());
}

std::shared_ptr<UITableViewCell> MyViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    // The path must lie within the counts returned by the two methods above, as dataArr is indexed
    // directly.
    const Row& row = dataArr[indexPath.section][indexPath.row];
    bool header = indexPath.section == 0;
    // The header needs a cell with a detail label, so it has its own reuse identifier and never
    // shares cells with the plain entries.
    auto cell = tableView.dequeueReusableCellWithIdentifier(
        header ? "KAVOTableViewCellStyleSubtitle" : "UITableViewCell", indexPath);
    cell->textLabel()->setText(row[1]);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(18));
    cell->textLabel()->setTextColor(kTextGrey);
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    if (header) {
        configureHeader(*cell, row);
    } else {
        cell->imageView()->setImage(UIImage::imageNamed(row[0]));
    }
    return cell;
}

void MyViewController::configureHeader(UITableViewCell& cell, const Row& row) const {
    cell.imageView()->setImageWithURL(row[0], UIImage::imageNamed(kPortraitPlaceholder));
    auto detail = cell.detailTextLabel();
    // A reused header cell may still carry the notice from an earlier unbound state. The list is
    // copied first, because removing a view changes the label's subviews during the loop.
    auto shown = detail->subviews();
    for (const auto& subview : shown) subview->removeFromSuperview();
    if (type != AccountRecord::unboundType) {
        detail->setText(row[2]);
        detail->setTextColor(kTextGrey);
        return;
    }
    // The label's own text is a single space; the visible notice consists of two subviews. The
    // picture spans x from 2 to 17, and the text starts at 19, which leaves a gap of 2.
    detail->setText(" ");
    auto warning = std::make_shared<UIImageView>(CGRectMake(2, 2, 15, 15));
    warning->setImage(UIImage::imageNamed("tanhao"));
    detail->addSubview(warning);
    auto label = std::make_shared<UILabel>(CGRectMake(19, 2, 180, 15));
    label->setFont(UIFont::fontWithName("Arial", 15));
    label->setTextColor({0.98, 0.39, 0.2, 1});
    label->setText(row[2]);
    detail->addSubview(label);
}

CGFloat MyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 0 ? 100 : 50;
}

CGFloat MyViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? 10 : 16;
}

CGFloat MyViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 1;
}

std::shared_ptr<UIView> MyViewController::tableViewViewForFooterInSection(UITableView&, int) {
    auto footer = std::make_shared<UIView>();
    footer->setBackgroundColor(UIColor::clearColor());
    return footer;
}

// The kind is read again: a binding made elsewhere may have changed the entries under the finger.
void MyViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto model = viewModel();
    if (indexPath.section == 0) {
        model->myInfoCommand->execute();
        return;
    }
    auto account = CurrentAccount::record();
    const auto& sections = entriesFor(account ? account->type : 0);
    // Section 0 has returned above, so table section 1 becomes index 0. For a bound account,
    // section 2, row 1 reads sections[1][1] and runs myClassmatesCommand. A negative section would
    // wrap to a huge size_t and fail the check below.
    size_t section = static_cast<size_t>(indexPath.section - 1);
    if (section >= sections.size() || indexPath.row < 0 ||
        static_cast<size_t>(indexPath.row) >= sections[section].size())
        return;
    (model.get()->*sections[section][static_cast<size_t>(indexPath.row)].command)->execute();
}
