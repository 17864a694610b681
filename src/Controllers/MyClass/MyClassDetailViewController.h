#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/PagedSearchListViewController.h"
#include "Controllers/BaseClass/TestOpener.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "Views/DropAnimationView.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/PullScrollView.h"

// One class of the student: its materials, searchable and paged, one row each, and the drop
// handle ("ring") in the bar that lowers and raises the class's summary. A tap opens a material by
// its kind: a test by its state, a video, an "mp3" or "wma" audio file, else the document viewer;
// coming back writes the opened page's counters into that row. The four loads start when the
// screen is made.
class MyClassDetailViewController : public PagedSearchListViewController, public ItemListScreen {
public:
    static constexpr CGFloat kRowHeight = ListUniversalTableViewCell::kRowHeight;

    explicit MyClassDetailViewController(std::shared_ptr<MyClassDetailViewModel> viewModel);

    std::shared_ptr<MyClassDetailViewModel> viewModel() const {
        return std::static_pointer_cast<MyClassDetailViewModel>(PagedSearchListViewController::viewModel());
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::string itemListClassName() const override { return className(); }

    // Lowers the summary, or raises the one that is down.
    void toggleSummary();

    std::shared_ptr<DropAnimationView> dropView;
    // The summary while it is down.
    std::shared_ptr<PullScrollView> pullView;
    TestOpener testOpener;

    std::string className() const override { return "MyClassDetailViewController"; }

protected:
    Command& pageCommand() override { return *viewModel()->requestDataCommand; }
    Value pageRequest() override { return Value(viewModel()->requestModel); }
    std::optional<std::string>& pageIndex() override { return viewModel()->requestModel->pageindex; }
    std::optional<std::string>& searchName() override { return viewModel()->requestModel->filename; }

private:
    std::shared_ptr<MyClassPullContentModel> contentModel() const;
    void openTest(const std::shared_ptr<MyClassDetailModel>& material);
    void openVideo(const NSIndexPath& indexPath, const std::shared_ptr<MyClassDetailModel>& material);
    void openFile(const std::shared_ptr<MyClassDetailModel>& material);
    void writeBackOpened();
    void pushLater(const KAVOViewModelPtr& page);
};
