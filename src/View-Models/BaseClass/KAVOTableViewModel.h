#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/NSIndexPath.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The rows of a list: sections, each a list of row items (models or dictionaries).
using KAVOSections = std::vector<std::vector<Value>>;

// Base of every list's view model: the rows the list screen shows, paging numbers, the side
// index, the list flags the screen reads when its view loads, and the selection command.
class KAVOTableViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    // Replacing it makes the list reload; none shows one empty section.
    Property<std::optional<KAVOSections>> dataSource;
    // The last page loaded by the list's own load-more.
    unsigned page = 1;
    // Load-more is offered only while the list holds at least this many rows.
    unsigned perPage = 30;
    // Section headers and the side index.
    std::vector<std::string> sectionIndexTitles;
    bool shouldPullToRefresh = false;
    // Read once, when the list's view loads.
    bool shouldInfiniteScrolling = false;
    // Set when the list's last load came to nothing (the request failed, or the school refused it),
    // until rows or an answer without rows replace what the list holds. A failure is told by its
    // own words: the list then shows neither its empty-data view nor an empty notice.
    Property<bool> lastLoadFailed{false};
    // True while no request runs, the sections hold no row, and the last load did not fail.
    Property<bool> shouldDisplayEmptyDataSet{true};
    // Executed with the index path of a tapped row (indexPathValue()).
    std::shared_ptr<Command> didSelectCommand;
    // Executed with a page number; runs requestRemoteDataSignalWithPage() for it.
    std::shared_ptr<Command> requestRemoteDataCommand;
    // 1 while the last page brought no rows, 0 after a page that did; lists drop load-more while 1.
    Property<std::optional<int>> haveNoMoreDataTip;

    // One page of rows; the base has none and completes at once.
    virtual Signal<Value> requestRemoteDataSignalWithPage(unsigned page);
    // A load of the list failed: what it holds stays, and no empty state shows for it.
    void loadFailed();

    std::string className() const override { return "KAVOTableViewModel"; }

protected:
    void initialize() override;
};

// All rows of all sections; none counts as no rows.
size_t rowCount(const std::optional<KAVOSections>& sections);
// The item at `indexPath`; the null value when the sections have no such row.
Value itemAt(const std::optional<KAVOSections>& sections, const NSIndexPath& indexPath);

// An index path as a command input, {"section": s, "row": r}, and back.
Value indexPathValue(const NSIndexPath& indexPath);
NSIndexPath indexPathFromValue(const Value& value);
