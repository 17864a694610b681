/*
 * Maps the entries of the user's channel list onto the fields inherited from
 * SubscribeChannelModel. The table is built on the first call and shared by later ones. Each
 * property has its capitalised reply key, and attentionNum passes through emptyUnlessGiven on its
 * way in.
 */
#include "Models/Items/MySubscribeModel.h"

namespace {

// Only null is replaced; an empty text or a number goes through untouched, so "" and null end up
// the same.
Value emptyUnlessGiven(const Value& value) {
    return value.isNull() ? Value("") : value;
}

}  // namespace

// desc is the one property whose key is a different word, "Description", so capitalising the names
// would not be enough to derive this list. userType is bound to a std::string member here.
const JsonModelMapping& MySubscribeModel::mapping() {
    static const JsonModelMapping table =
        JsonModelMapping(
            {MODEL_PROPERTY(MySubscribeModel, attentionNum), MODEL_PROPERTY(MySubscribeModel, code),
             MODEL_PROPERTY(MySubscribeModel, created), MODEL_PROPERTY(MySubscribeModel, desc),
             MODEL_PROPERTY(MySubscribeModel, keyWord), MODEL_PROPERTY(MySubscribeModel, name),
             MODEL_PROPERTY(MySubscribeModel, published), MODEL_PROPERTY(MySubscribeModel, subject),
             MODEL_PROPERTY(MySubscribeModel, userId), MODEL_PROPERTY(MySubscribeModel, userType),
             MODEL_PROPERTY(MySubscribeModel, keyColor), MODEL_PROPERTY(MySubscribeModel, fansNum),
             MODEL_PROPERTY(MySubscribeModel, hasSubscribed), MODEL_PROPERTY(MySubscribeModel, id),
             MODEL_PROPERTY(MySubscribeModel, isRecommended), MODEL_PROPERTY(MySubscribeModel, schoolId)},
            {{"attentionNum", "AttentionNum"},
             {"code", "Code"},
             {"created", "Created"},
             {"desc", "Description"},
             {"keyWord", "KeyWord"},
             {"name", "Name"},
             {"published", "Published"},
             {"subject", "Subject"},
             {"userId", "UserId"},
             {"userType", "UserType"},
             {"keyColor", "KeyColor"},
             {"fansNum", "FansNum"},
             {"hasSubscribed", "HasSubscribed"},
             {"id", "Id"},
             {"isRecommended", "IsRecommended"},
             {"schoolId", "SchoolId"}})
            .transformer("attentionNum", {.forward = emptyUnlessGiven});
    return table;
}
