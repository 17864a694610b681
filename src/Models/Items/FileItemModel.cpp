/*
 * Builds the mapping that published files have in common and joins a derived model's own
 * properties to it. The result is returned by value, so a derived `mapping` can still set
 * transformers on it before keeping it in its static table.
 */
#include "Models/Items/FileItemModel.h"

JsonModelMapping FileItemModel::fileItemMapping(std::vector<ModelPropertyDescription> own,
                                                const std::map<std::string, std::string>& otherKeys,
                                                const std::set<std::string>& notInReplies) {
    // A base field takes part in the mapping through its entry here, so a new member of the class
    // needs one too. The derived model's `own` should not list these again.
    std::vector<ModelPropertyDescription> properties = {MODEL_PROPERTY(FileItemModel, id),
                                                        MODEL_PROPERTY(FileItemModel, fileId),
                                                        MODEL_PROPERTY(FileItemModel, fileType),
                                                        MODEL_PROPERTY(FileItemModel, fileName),
                                                        MODEL_PROPERTY(FileItemModel, extenName),
                                                        MODEL_PROPERTY(FileItemModel, beginDate),
                                                        MODEL_PROPERTY(FileItemModel, endDate),
                                                        MODEL_PROPERTY(FileItemModel, isView),
                                                        MODEL_PROPERTY(FileItemModel, viewCount),
                                                        MODEL_PROPERTY(FileItemModel, limitViewCount),
                                                        MODEL_PROPERTY(FileItemModel, myViewCount),
                                                        MODEL_PROPERTY(FileItemModel, downLoadCount),
                                                        MODEL_PROPERTY(FileItemModel, commentedCount),
                                                        MODEL_PROPERTY(FileItemModel, praisedCount),
                                                        MODEL_PROPERTY(FileItemModel, storedCount),
                                                        MODEL_PROPERTY(FileItemModel, hasPraised),
                                                        MODEL_PROPERTY(FileItemModel, hasStored)};
    // `own` is a by-value parameter that is not used afterwards, so its descriptions can be moved.
    // For DataWithNoBindModel, 17 shared properties and 9 of its own make 26.
    properties.insert(properties.end(), std::make_move_iterator(own.begin()),
                      std::make_move_iterator(own.end()));
    // Both arguments pass through unchanged, with no overrides added here: `fileId` is read from
    // "FileId" unless the caller's `otherKeys` names another key.
    return JsonModelMapping::withCapitalisedKeys(std::move(properties), otherKeys, notInReplies);
}
