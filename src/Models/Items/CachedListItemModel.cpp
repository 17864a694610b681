#include "Models/Items/CachedListItemModel.h"

#include "Models/SessionKeychain.h"
#include "Platform/Foundation/DateFormatter.h"

namespace {

// The publication time orders the cached rows as text, newest first. Only a time text the clock
// can hold takes part: anything else (a number, a time past the clock's range) is no time, so its
// row is stored without one and sorts after every dated row, as the list row shows it.
Value serverTimeText(const Value& value) {
    if (!value.isString() || !parseDate(value.string(), "yyyy-MM-dd HH:mm:ss")) return Value();
    return value;
}

}  // namespace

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
    return JsonModelMapping::withCapitalisedKeys(std::move(properties), otherKeys, notInReplies)
        .transformer("createTime", {.forward = serverTimeText});
}

void CachedListItemModel::didBuild() {
    myId = SessionKeychain::userId();
}
