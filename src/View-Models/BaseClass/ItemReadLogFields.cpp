#include "View-Models/BaseClass/ItemReadLogFields.h"

#include <cstdint>
#include <optional>

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/SubscribeDetailModel.h"

namespace {

constexpr const char* kClassKind = "class";

std::string decimal(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

}  // namespace

ItemReadLogFields ItemReadLogFields::of(const Value& item) {
    if (auto resource = item.objectAs<DataListModel>()) {
        std::string kind = resource->attribute.value_or("");
        return {kind, decimal(kind == kClassKind ? resource->resourceId : resource->sourceId),
                resource->classcode.value_or("")};
    }
    if (auto file = item.objectAs<DataWithNoBindModel>())
        return {"subscription", decimal(file->subScriberFileId), ""};
    if (auto pageFile = item.objectAs<SubscribeDetailModel>())
        return {"subscription", decimal(pageFile->subScriberFileId), ""};
    return {};
}
