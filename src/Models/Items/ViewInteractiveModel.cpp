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

// The channel files' and the videos' models carry every counter under the same names.
template <class ChannelFile>
void fillFromChannelFile(ViewInteractiveModel& counters, const ChannelFile& item) {
    counters.commentCount = item.commentedCount;
    counters.collectCount = item.storedCount;
    counters.praisedCount = item.praisedCount;
    counters.hasPraised = item.hasPraised;
    counters.hasStored = item.hasStored;
    counters.limitViewCount = item.limitViewCount;
    counters.viewCount = item.viewCount;
    counters.isRead = item.isView;
}

// A resource's views are not its reader's to count.
void fillFromResource(ViewInteractiveModel& counters, const DataListModel& item) {
    counters.commentCount = item.commentedCount;
    counters.collectCount = item.storedCount;
    counters.praisedCount = item.praisedCount;
    counters.hasPraised = item.hasPraised;
    counters.hasStored = item.hasStored;
    counters.isRead = item.isRead;
}

// A test keeps its done flag as text ("1" done) and counts neither views nor a limit; its
// missing flags read as not set.
void fillFromTest(ViewInteractiveModel& counters, const ExamListModel& item) {
    counters.commentCount = item.commentedCount;
    counters.collectCount = item.storedCount;
    counters.praisedCount = item.praisedCount;
    counters.hasPraised = item.hasPraised.value_or(0);
    counters.hasStored = item.hasStored.value_or(0);
    counters.isRead = Value(item.isRead.value_or("")).integer();
}

// A favourite counts praise under its own name and carries no view limit; a class's material
// carries one. Both read missing flags as not set.
void fillFromFavourite(ViewInteractiveModel& counters, const MyFileStore& item) {
    counters.commentCount = item.commentedCount;
    counters.collectCount = item.storedCount;
    counters.praisedCount = item.praiseCount;
    counters.hasPraised = item.hasPraised.value_or(0);
    counters.hasStored = item.hasStored.value_or(0);
    counters.viewCount = item.viewCount;
    counters.isRead = item.isView;
}

void fillFromMaterial(ViewInteractiveModel& counters, const MyClassDetailModel& item) {
    counters.commentCount = item.commentedCount;
    counters.collectCount = item.storedCount;
    counters.praisedCount = item.praisedCount;
    counters.hasPraised = item.hasPraised.value_or(0);
    counters.hasStored = item.hasStored.value_or(0);
    counters.limitViewCount = item.limitViewCount;
    counters.viewCount = item.viewCount;
    counters.isRead = item.isView;
}

}  // namespace

std::shared_ptr<ViewInteractiveModel> ViewInteractiveModel::initWithObject(const ObjectPtr& object) {
    auto counters = std::make_shared<ViewInteractiveModel>();
    if (auto file = std::dynamic_pointer_cast<DataWithNoBindModel>(object)) {
        fillFromChannelFile(*counters, *file);
    } else if (auto resource = std::dynamic_pointer_cast<DataListModel>(object)) {
        fillFromResource(*counters, *resource);
    } else if (auto test = std::dynamic_pointer_cast<ExamListModel>(object)) {
        fillFromTest(*counters, *test);
    } else if (auto pageFile = std::dynamic_pointer_cast<SubscribeDetailModel>(object)) {
        fillFromChannelFile(*counters, *pageFile);
    } else if (auto video = std::dynamic_pointer_cast<MovieListModel>(object)) {
        fillFromChannelFile(*counters, *video);
    } else if (auto favourite = std::dynamic_pointer_cast<MyFileStore>(object)) {
        fillFromFavourite(*counters, *favourite);
    } else if (auto material = std::dynamic_pointer_cast<MyClassDetailModel>(object)) {
        fillFromMaterial(*counters, *material);
    }
    return counters;
}
