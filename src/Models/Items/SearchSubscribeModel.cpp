/*
 * Maps the channels found by a search onto the fields inherited from SubscribeChannelModel. The
 * table is created on the first call and returned by reference from then on. The keys are the
 * capitalised property names except for desc, and textOrEmpty handles an attentionNum sent as
 * null.
 */
#include "Models/Items/SearchSubscribeModel.h"

namespace {

// Turns null into "", so that attentionNum holds a text instead of being absent; any other value
// keeps its type.
Value textOrEmpty(const Value& value) {
    return value.isNull() ? Value("") : value;
}

}  // namespace

// userType is bound to an int64_t member here, the only difference in type from the followed
// channels. A property added to the first list also needs its reply key in the second, as desc
// shows with "Description".
const JsonModelMapping& SearchSubscribeModel::mapping() {
    static const JsonModelMapping table =
        JsonModelMapping(
            {MODEL_PROPERTY(SearchSubscribeModel, attentionNum), MODEL_PROPERTY(SearchSubscribeModel, code),
             MODEL_PROPERTY(SearchSubscribeModel, created), MODEL_PROPERTY(SearchSubscribeModel, desc),
             MODEL_PROPERTY(SearchSubscribeModel, keyWord), MODEL_PROPERTY(SearchSubscribeModel, name),
             MODEL_PROPERTY(SearchSubscribeModel, published), MODEL_PROPERTY(SearchSubscribeModel, subject),
             MODEL_PROPERTY(SearchSubscribeModel, userId), MODEL_PROPERTY(SearchSubscribeModel, keyColor),
             MODEL_PROPERTY(SearchSubscribeModel, fansNum),
             MODEL_PROPERTY(SearchSubscribeModel, hasSubscribed), MODEL_PROPERTY(SearchSubscribeModel, id),
             MODEL_PROPERTY(SearchSubscribeModel, isRecommended),
             MODEL_PROPERTY(SearchSubscribeModel, schoolId), MODEL_PROPERTY(SearchSubscribeModel, userType)},
            {{"attentionNum", "AttentionNum"},
             {"code", "Code"},
             {"created", "Created"},
             {"desc", "Description"},
             {"keyWord", "KeyWord"},
             {"name", "Name"},
             {"published", "Published"},
             {"subject", "Subject"},
             {"userId", "UserId"},
             {"keyColor", "KeyColor"},
             {"fansNum", "FansNum"},
             {"hasSubscribed", "HasSubscribed"},
             {"id", "Id"},
             {"isRecommended", "IsRecommended"},
             {"schoolId", "SchoolId"},
             {"userType", "UserType"}})
            .transformer("attentionNum", {.forward = textOrEmpty});
    return table;
}
