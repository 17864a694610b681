/*
 * Turns an opened item into the texts of its read log by trying one model type after another; the
 * first cast that succeeds decides. The audio variant treats one model itself and leaves the rest
 * to the general method.
 */
#include "View-Models/BaseClass/ItemReadLogFields.h"

#include <cstdint>
#include <optional>

#include "Categories/OptionalFieldText.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Utils/StudyValues.h"

ItemReadLogFields ItemReadLogFields::of(const Value& item) {
    if (auto resource = item.objectAs<DataListModel>()) {
        std::string kind = resource->attribute.value_or("");
        // Kind "class" is logged by resourceId, any other kind by sourceId: with resourceId 12 and
        // sourceId 40, a class resource gives 12 and a subscription 40.
        return {kind,
                fieldDecimal(kind == StudyValues::kClassSource ? resource->resourceId : resource->sourceId),
                resource->classcode.value_or("")};
    }
    if (auto file = item.objectAs<DataWithNoBindModel>())
        return {"subscription", fieldDecimal(file->subScriberFileId), ""};
    if (auto pageFile = item.objectAs<SubscribeDetailModel>())
        return {"subscription", fieldDecimal(pageFile->subScriberFileId), ""};
    if (auto favourite = item.objectAs<MyFileStore>()) {
        std::string kind = favourite->attribute.value_or("");
        // Only a document or audio favourite names a file the logs know.
        if (favourite->fileType != 1) return {kind, "", ""};
        // fileId is text already, so it needs no conversion as the subscribed id does; when absent
        // it becomes empty text.
        return {kind,
                kind == StudyValues::kClassSource ? favourite->fileId.value_or("")
                                                  : fieldDecimal(favourite->subscribedFileId),
                ""};
    }
    if (auto material = item.objectAs<MyClassDetailModel>())
        return {StudyValues::kClassSource, fieldDecimal(material->fileId), material->classCode.value_or("")};
    return {};
}

// Differs from of() for MyClassDetailModel only: the id is sourceId instead of fileId, and the
// class code stays empty.
ItemReadLogFields ItemReadLogFields::forAudio(const Value& item) {
    // The class's audio is logged under its publication record.
    if (auto material = item.objectAs<MyClassDetailModel>())
        return {StudyValues::kClassSource, fieldDecimal(material->sourceId), ""};
    return of(item);
}
