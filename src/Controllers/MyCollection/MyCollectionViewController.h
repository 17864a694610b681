#pragma once

#include <memory>
#include <optional>

#include "Controllers/BaseClass/PagedSearchListViewController.h"
#include "Controllers/BaseClass/TestOpener.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/MyCollection/MyCollectionViewModel.h"

// The user's favourites ("我的收藏"), one card each: a search header, pull-down and load-more; a
// tap opens the favourite in the page of its kind (a test by its state, a video, an "mp3" or "wma"
// audio file, else the document viewer); a swipe removes the favourite once the school agrees.
// Coming back writes the opened page's counters into the row, or drops the row when the
// favourite was removed there.
class MyCollectionViewController : public PagedSearchListViewController {
public:
    static constexpr CGFloat kRowHeight = 111;

    explicit MyCollectionViewController(std::shared_ptr<MyCollectionViewModel> viewModel);

    std::shared_ptr<MyCollectionViewModel> collectionViewModel() const {
        return std::static_pointer_cast<MyCollectionViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                     const NSIndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }

    // The tapped row, its favourite and the counters the opened page changes; none after a tap on
    // a test until the test page opens.
    std::optional<NSIndexPath> currentIndexPath;
    std::shared_ptr<MyFileStore> openedFavourite;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
    TestOpener testOpener;

    std::string className() const override { return "MyCollectionViewController"; }

protected:
    Command& pageCommand() override { return *collectionViewModel()->requestDataCommand; }
    Value pageRequest() override { return Value(collectionViewModel()->requestModel); }
    std::optional<std::string>& pageIndex() override {
        return collectionViewModel()->requestModel->pageindex;
    }
    std::optional<std::string>& searchName() override {
        return collectionViewModel()->requestModel->filename;
    }

private:
    void openVideo(const NSIndexPath& indexPath, const std::shared_ptr<MyFileStore>& favourite);
    void openFile(const std::shared_ptr<MyFileStore>& favourite);
    void openTest(const std::shared_ptr<MyFileStore>& favourite);
    void writeBackOpened();
    // Takes the favourite's row off the list and keeps it out of later pages.
    void dropFavourite(const std::shared_ptr<MyFileStore>& favourite);
    void pushLater(const KAVOViewModelPtr& page);
};
