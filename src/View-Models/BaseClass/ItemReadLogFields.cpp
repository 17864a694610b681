#include "View-Models/BaseClass/ItemReadLogFields.h"

#include <cstdint>
#include <optional>

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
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
    if (auto favourite = item.objectAs<MyFileStore>()) {
        std::string kind = favourite->attribute.value_or("");
        // Only a document or audio favourite names a file the logs know.
        if (favourite->fileType != 1) return {kind, "", ""};
        return {kind,
                kind == kClassKind ? favourite->fileId.value_or("") : decimal(favourite->subscribedFileId),
                ""};
    }
    if (auto material = item.objectAs<MyClassDetailModel>())
        return {kClassKind, decimal(material->fileId), material->classCode.value_or("")};
    return {};
}

ItemReadLogFields ItemReadLogFields::forAudio(const Value& item) {
    // The class's audio is logged under its publication record.
    if (auto material = item.objectAs<MyClassDetailModel>())
        return {kClassKind, decimal(material->sourceId), ""};
    return of(item);
}
