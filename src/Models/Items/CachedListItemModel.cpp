#include "Models/Items/CachedListItemModel.h"

#include "Models/SessionKeychain.h"

JsonModelMapping CachedListItemModel::listItemMapping(std::vector<ModelPropertyDescription> own,
                                                      std::map<std::string, std::string> otherKeys,
                                                      std::set<std::string> notInReplies) {
    std::vector<ModelPropertyDescription> properties = {MODEL_PROPERTY(CachedListItemModel, myId),
                                                        MODEL_PROPERTY(CachedListItemModel, requestTimeStamp),
                                                        MODEL_PROPERTY(CachedListItemModel, attribute),
                                                        MODEL_PROPERTY(CachedListItemModel, classcode),
                                                        MODEL_PROPERTY(CachedListItemModel, classname),
                                                        MODEL_PROPERTY(CachedListItemModel, createTime),
                                                        MODEL_PROPERTY(CachedListItemModel, keyColor),
                                                        MODEL_PROPERTY(CachedListItemModel, keyWord),
                                                        MODEL_PROPERTY(CachedListItemModel, subject),
                                                        MODEL_PROPERTY(CachedListItemModel, commentedCount),
                                                        MODEL_PROPERTY(CachedListItemModel, praisedCount),
                                                        MODEL_PROPERTY(CachedListItemModel, storedCount),
                                                        MODEL_PROPERTY(CachedListItemModel, hasPraised),
                                                        MODEL_PROPERTY(CachedListItemModel, hasStored)};
    properties.insert(properties.end(), std::make_move_iterator(own.begin()),
                      std::make_move_iterator(own.end()));
    otherKeys.insert({{"classcode", "ClassCode"}, {"classname", "ClassName"}});
    notInReplies.insert({"myId", "requestTimeStamp"});
    return JsonModelMapping::withCapitalisedKeys(std::move(properties), otherKeys, notInReplies);
}

void CachedListItemModel::didBuild() {
    myId = SessionKeychain::userId();
}
