#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The audio page of an "mp3" or "wma" file, made with {"dataListModel": the item,
// "interactiveModel": its counters}; the opener then names the file. Executing
// `requestResourceReadCommand` tells the school the file was opened: a class resource through the
// resource read log, any other item through the channel-file view log; only an accepted log marks
// the counters read, and nothing about the log is shown.
class AudioViewModel : public KAVOViewModel {
public:
    AudioViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    Value listData;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
    std::shared_ptr<Command> requestResourceReadCommand;
    std::string resourceUrl;
    int64_t resourceId = 0;
    std::string attribute;
    std::string classCode;
    std::string resourceExtension;
    // The class or channel name (`className` in the pages' terms).
    std::string itemClassName;
    // What the page's last favourite and praise results left.
    int64_t hasStored = 0;
    int64_t hasPraised = 0;
    int64_t collectAmount = 0;
    int64_t clickAmount = 0;

    // The file's copy in the documents folder, named safely (see studyFileCopyPath).
    std::optional<std::filesystem::path> localCopyPath() const;

    Signal<Value> requestResourceReadWithResid(const std::string& resid, const std::string& schoolId,
                                               const std::string& studentcode, const std::string& classCode);
    Signal<Value> requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                         const std::string& userType,
                                                         const std::string& subFileId);

    std::string className() const override { return "AudioViewModel"; }

protected:
    void initialize() override;

private:
    Signal<Value> readLog();
};
