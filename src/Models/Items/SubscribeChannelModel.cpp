/*
 * Defines the channel mapping once as a template, for channels whose userType is text and for
 * those where it is a number.
 */
#include "Models/Items/SubscribeChannelModel.h"

#include "Models/Items/ModelTransformers.h"

// Each instantiation has its own static table, because the properties are bound to members of a
// different class.
template <class UserType>
const JsonModelMapping& SubscribeChannelModel<UserType>::mapping() {
    using Channel = SubscribeChannelModel<UserType>;
    // Keys follow from the property names, so name reads "Name"; desc needs its own pair.
    static const JsonModelMapping table =
        JsonModelMapping::withCapitalisedKeys(
            {MODEL_PROPERTY(Channel, attentionNum), MODEL_PROPERTY(Channel, code),
             MODEL_PROPERTY(Channel, created), MODEL_PROPERTY(Channel, desc),
             MODEL_PROPERTY(Channel, keyWord), MODEL_PROPERTY(Channel, name),
             MODEL_PROPERTY(Channel, published), MODEL_PROPERTY(Channel, subject),
             MODEL_PROPERTY(Channel, userId), MODEL_PROPERTY(Channel, userType),
             MODEL_PROPERTY(Channel, keyColor), MODEL_PROPERTY(Channel, fansNum),
             MODEL_PROPERTY(Channel, hasSubscribed), MODEL_PROPERTY(Channel, id),
             MODEL_PROPERTY(Channel, isRecommended), MODEL_PROPERTY(Channel, schoolId)},
            {{"desc", "Description"}})
            .transformer("attentionNum", {.forward = emptyTextForNull});
    return table;
}

// The header declares these two instantiations extern, so they must be defined here; another
// UserType would compile but fail to link.
template class SubscribeChannelModel<std::string>;
template class SubscribeChannelModel<int64_t>;
