#include "Models/Items/ViewInteractiveModel.h"

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Platform/Foundation/Value.h"

namespace {

// Whether an item's absent praise and favourite flags stay absent or read as not set.
enum class MissingFlags { Absent, Unset };

std::optional<int64_t> flag(const std::optional<int64_t>& value, MissingFlags missing) {
    return missing == MissingFlags::Unset ? value.value_or(0) : value;
}

// What every item kind carries under the same names.
template <class Item>
void fillShared(ViewInteractiveModel& counters, const Item& item, MissingFlags missing) {
    counters.commentCount = item.commentedCount;
    counters.collectCount = item.storedCount;
    counters.hasPraised = flag(item.hasPraised, missing);
    counters.hasStored = flag(item.hasStored, missing);
}

// Files of a channel or a class and videos count their views against a limit.
template <class Viewed>
void fillViewed(ViewInteractiveModel& counters, const Viewed& item, MissingFlags missing) {
    fillShared(counters, item, missing);
    counters.praisedCount = item.praisedCount;
    counters.limitViewCount = item.limitViewCount;
    counters.viewCount = item.viewCount;
    counters.isRead = item.isView;
}

// A resource's views are not its reader's to count.
void fillFromResource(ViewInteractiveModel& counters, const DataListModel& item) {
    fillShared(counters, item, MissingFlags::Absent);
    counters.praisedCount = item.praisedCount;
    counters.isRead = item.isRead;
}

// A test keeps its done flag as text ("1" done) and counts neither views nor a limit.
void fillFromTest(ViewInteractiveModel& counters, const ExamListModel& item) {
    fillShared(counters, item, MissingFlags::Unset);
    counters.praisedCount = item.praisedCount;
    counters.isRead = Value(item.isRead.value_or("")).integer();
}

// A favourite counts praise under its own name and carries no view limit.
void fillFromFavourite(ViewInteractiveModel& counters, const MyFileStore& item) {
    fillShared(counters, item, MissingFlags::Unset);
    counters.praisedCount = item.praiseCount;
    counters.viewCount = item.viewCount;
    counters.isRead = item.isView;
}

}  // namespace

std::shared_ptr<ViewInteractiveModel> ViewInteractiveModel::initWithObject(const ObjectPtr& object) {
    auto counters = std::make_shared<ViewInteractiveModel>();
    if (auto file = std::dynamic_pointer_cast<DataWithNoBindModel>(object)) {
        fillViewed(*counters, *file, MissingFlags::Absent);
    } else if (auto resource = std::dynamic_pointer_cast<DataListModel>(object)) {
        fillFromResource(*counters, *resource);
    } else if (auto test = std::dynamic_pointer_cast<ExamListModel>(object)) {
        fillFromTest(*counters, *test);
    } else if (auto pageFile = std::dynamic_pointer_cast<SubscribeDetailModel>(object)) {
        fillViewed(*counters, *pageFile, MissingFlags::Absent);
    } else if (auto video = std::dynamic_pointer_cast<MovieListModel>(object)) {
        fillViewed(*counters, *video, MissingFlags::Absent);
    } else if (auto favourite = std::dynamic_pointer_cast<MyFileStore>(object)) {
        fillFromFavourite(*counters, *favourite);
    } else if (auto material = std::dynamic_pointer_cast<MyClassDetailModel>(object)) {
        fillViewed(*counters, *material, MissingFlags::Unset);
    }
    return counters;
}
