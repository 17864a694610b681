/*
 * Translates between a discussed item and the requests made about it, choosing by the item's model
 * type. visitAs tries the model types in turn and hands the first match to a generic lambda, where
 * overloads of sourceOf and toggleOf pick the fields for that type. The public functions are thin
 * layers over this, so a new kind needs its overloads and an entry in visitToggleItem's list.
 * Movies stand apart: they have a comment source but take no part in favourite or praise.
 */
#include "View-Models/Discuss/DiscussItem.h"

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"

namespace {

const char* const kSubscriptionSource = "subscription";
const char* const kClassSource = "class";

std::string sourceText(const std::optional<std::string>& value) {
    return value.value_or("");
}
// A missing id becomes an empty text rather than "0", which would look like a real id.
std::string sourceText(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

// The four texts an item's favourite request and its praise request are made of.
struct ToggleFields {
    std::string code;
    std::string attribute;
    std::string fileId;
    std::string fileType;
};

// Comment source (kind number, id, type, attribute) and favourite/praise fields of each kind.
DiscussSource sourceOf(const DataListModel& m) {
    // A resource with id 42 and attribute "class" gives {1, "42", "1", "class"}. The first number
    // names the model type and the third field the file type, and the two need not agree for other
    // kinds.
    return {1, sourceText(m.resourceId), "1", sourceText(m.attribute)};
}
DiscussSource sourceOf(const MovieListModel& m) {
    return {2, sourceText(m.videoId), "2", sourceText(m.attribute)};
}
DiscussSource sourceOf(const ExamListModel& m) {
    return {3, sourceText(m.examId), "3", sourceText(m.attribute)};
}
DiscussSource sourceOf(const DataWithNoBindModel& m) {
    return {4, sourceText(m.fileId), sourceText(m.fileType), kSubscriptionSource};
}
// A favourite counts as a resource whatever its file type.
DiscussSource sourceOf(const MyFileStore& m) {
    return {5, sourceText(m.fileId), "1", sourceText(m.attribute)};
}
DiscussSource sourceOf(const SubscribeDetailModel& m) {
    return {6, sourceText(m.fileId), sourceText(m.fileType), kSubscriptionSource};
}
DiscussSource sourceOf(const MyClassDetailModel& m) {
    return {7, sourceText(m.fileId), sourceText(m.fileType), kClassSource};
}

ToggleFields toggleOf(const DataListModel& m) {
    return {sourceText(m.classcode), sourceText(m.attribute), sourceText(m.resourceId), "1"};
}
ToggleFields toggleOf(const ExamListModel& m) {
    return {sourceText(m.classcode), sourceText(m.attribute), sourceText(m.examId), "3"};
}
ToggleFields toggleOf(const DataWithNoBindModel& m) {
    return {sourceText(m.subscribCode), kSubscriptionSource, sourceText(m.fileId), sourceText(m.fileType)};
}
ToggleFields toggleOf(const MyFileStore& m) {
    std::string attribute = sourceText(m.attribute);
    // A favourite can come from a class or a channel, so its attribute decides which code is sent.
    // Any attribute other than "class", a missing one included, takes the subscriber code.
    return {attribute == kClassSource ? sourceText(m.classCode) : sourceText(m.subscriberCode), attribute,
            sourceText(m.fileId), "1"};
}
ToggleFields toggleOf(const SubscribeDetailModel& m) {
    return {sourceText(m.subscribeCode), kSubscriptionSource, sourceText(m.fileId), sourceText(m.fileType)};
}
ToggleFields toggleOf(const MyClassDetailModel& m) {
    return {sourceText(m.classCode), kClassSource, sourceText(m.fileId), sourceText(m.fileType)};
}

template <class Item>
std::optional<int64_t>& praiseCountOf(Item& m) {
    return m.praisedCount;
}
// This model names its counter differently. Being no template, the overload wins over the general
// one above for this type.
std::optional<int64_t>& praiseCountOf(MyFileStore& m) {
    return m.praiseCount;
}

// Runs `f` on the item as the first of `Kinds` it is; false when it is none of them.
template <class... Kinds, class F>
bool visitAs(const Value& item, F&& f) {
    auto visit = [&]<class Kind>() {
        auto model = item.objectAs<Kind>();
        if (model) f(*model);
        return model != nullptr;
    };
    // The fold stops at the first match, so `f` runs at most once even if a later kind would match
    // too.
    return (visit.template operator()<Kinds>() || ...);
}

// The kinds that carry favourite and praise.
template <class F>
bool visitToggleItem(const Value& item, F&& f) {
    return visitAs<DataListModel, ExamListModel, DataWithNoBindModel, MyFileStore, SubscribeDetailModel,
                   MyClassDetailModel>(item, std::forward<F>(f));
}

}  // namespace

std::optional<DiscussSource> discussSourceOf(const Value& item) {
    std::optional<DiscussSource> source;
    // Movies are tried here because visitToggleItem does not list them; without this line a movie
    // would have no comment source.
    if (auto movie = item.objectAs<MovieListModel>()) return sourceOf(*movie);
    visitToggleItem(item, [&](const auto& m) { source = sourceOf(m); });
    return source;
}

bool fillCollectRequest(const Value& item, CollectRequestModel& request) {
    // The request is written inside the visitor alone, so an unmatched item, a movie for instance,
    // leaves its fields untouched.
    return visitToggleItem(item, [&](const auto& m) {
        ToggleFields fields = toggleOf(m);
        request.code = fields.code;
        request.from = fields.attribute;
        request.fileId = fields.fileId;
        request.fileType = fields.fileType;
    });
}

bool fillPraiseRequest(const Value& item, PraiseRequestModel& request) {
    return visitToggleItem(item, [&](const auto& m) {
        ToggleFields fields = toggleOf(m);
        request.sourceid = fields.fileId;
        request.sourcefiletype = fields.fileType;
        request.attribute = fields.attribute;
    });
}

std::optional<int64_t> setItemToggle(const Value& item, ItemToggle toggle, bool on, int countStep) {
    std::optional<int64_t> count;
    visitToggleItem(item, [&](auto& m) {
        bool favourite = toggle == ItemToggle::Favourite;
        (favourite ? m.hasStored : m.hasPraised) = on ? 1 : 0;
        std::optional<int64_t>& counter = favourite ? m.storedCount : praiseCountOf(m);
        // A missing counter counts as 0: a step of 1 makes it 1, and a step of -1 leaves it at 0.
        if (countStep != 0) counter = countAfterStep(counter.value_or(0), countStep);
        // With a step of 0 a missing counter is reported as 0 but stays unset in the item.
        count = counter.value_or(0);
    });
    return count;
}
