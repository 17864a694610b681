#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The document viewer ("资料"), made with {"dataListModel": the item, "interactiveModel": its
// counters}; the opener then names the file and sets its title. Executing
// `requestResourceReadCommand` tells the school the item was read: a class resource through the
// resource read log, any other item through the channel-file view log; on success the counters
// and the stored resource row become read.
class DataDetailViewModel : public KAVOViewModel {
public:
    DataDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::shared_ptr<Command> requestResourceReadCommand;
    std::string resourceUrl;
    std::string resourcePreviewUrl;
    int64_t hasPraised = 0;
    int64_t hasStored = 0;
    std::optional<int64_t> resourceId;
    std::string attribute;
    std::string classCode;
    std::string resourceExtension;
    // The class or channel name (`className` in the pages' terms).
    std::string itemClassName;
    int64_t collectAmount = 0;
    int64_t commentAmount = 0;
    int64_t clickAmount = 0;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
    Value listData;

    // Where the document's copy lives: "<resourceId>.<resourceExtension>" in the documents folder.
    // None unless the id is known and the extension is 1 to 10 letters or digits, so a server's
    // value never names a file outside the folder.
    std::optional<std::filesystem::path> localCopyPath() const;

    Signal<Value> requestResourceReadWithResid(const std::string& resid, const std::string& schoolId,
                                               const std::string& studentcode, const std::string& classCode);
    Signal<Value> requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                         const std::string& userType,
                                                         const std::string& subFileId);

    std::string className() const override { return "DataDetailViewModel"; }

protected:
    void initialize() override;

private:
    Signal<Value> readLog();
};
