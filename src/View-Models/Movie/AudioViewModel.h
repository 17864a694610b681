#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The audio page of an "mp3" or "wma" file, made with {"dataListModel": the item,
// "interactiveModel": its counters}; the opener then names the file.
class AudioViewModel : public KAVOViewModel {
public:
    AudioViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : KAVOViewModel(creation, std::move(services), std::move(params)),
          listData(this->params()["dataListModel"]),
          interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()) {}

    Value listData;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
    std::string resourceUrl;
    int64_t resourceId = 0;
    std::string attribute;
    std::string classCode;
    std::string resourceExtension;
    // The class or channel name (`className` in the pages' terms).
    std::string itemClassName;

    std::string className() const override { return "AudioViewModel"; }
};
