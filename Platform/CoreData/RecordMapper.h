#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Platform/CoreData/Context.h"
#include "Platform/CoreData/ManagedObject.h"
#include "Platform/Foundation/Value.h"

// The companion of the JSON models that turns a model into a new row and a row back into a model.
// A model is a Value dictionary keyed by its property names, which equal the attribute names.
// Per key, a transformer may convert the model's value on the way in (forward) and the stored
// value on the way out (reverse); dates travel as seconds since 1970 unless a transformer says
// otherwise.
//
//   RecordMapper<AccountRecord> mapper;
//   mapper.excludingKeys({"realId", "portraitUrl"});
//   auto row = mapper.managedObjectFromModel(account.dictionary(), localContext);
class ModelRecordMapping {
public:
    struct Transformer {
        std::function<Value(const Value&)> forward;
        std::function<Value(const Value&)> reverse;
    };

    explicit ModelRecordMapping(const EntityDescription& entity) : entity_(entity) {}

    // Attributes the model does not carry; they keep their defaults and are left out of models.
    ModelRecordMapping& excludingKeys(std::initializer_list<std::string> keys);
    ModelRecordMapping& transformer(const std::string& key, Transformer transformer);

    // A new row in `context` holding every mapped value of `model` (a missing key leaves the
    // attribute empty). When a value does not fit its attribute no row is made at all.
    std::shared_ptr<ManagedObject> insertModel(const Value& model, Context& context) const;
    // The row's mapped attributes as a model dictionary.
    Value modelFromManagedObject(const ManagedObject& record) const;

private:
    const EntityDescription& entity_;
    std::set<std::string> excluded_;
    std::map<std::string, Transformer> transformers_;
};

template <class R>
class RecordMapper : public ModelRecordMapping {
public:
    RecordMapper() : ModelRecordMapping(R::entityDescription()) {}

    std::shared_ptr<R> managedObjectFromModel(const Value& model, Context& context) const {
        return std::static_pointer_cast<R>(insertModel(model, context));
    }
};
