#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Models/Items/SubscribeDetailModel.h"
#include "Models/StudyFileKind.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Testing/TestOpening.h"

class ListUniversalTableViewCell;
class ViewInteractiveModel;

// The channel whose page lists the file.
struct FileChannel {
    std::string code;
    std::string name;
};

// The page a channel's video, audio lesson or document opens in, holding the file and `counters`;
// none for a test, which opens by its state (channelTestOf). A video takes its player id and
// thumbnail from the tapped row.
KAVOViewModelPtr channelFilePage(const KAVOViewModelServicesPtr& services,
                                 const std::shared_ptr<SubscribeDetailModel>& file,
                                 const FileChannel& channel,
                                 const std::shared_ptr<ViewInteractiveModel>& counters,
                                 const ListUniversalTableViewCell* row);
// What opening a channel's test takes from it.
OpenedTest channelTestOf(const SubscribeDetailModel& file);
