/*
 * Copies values between a model dictionary and the attributes of a row. Both directions walk the
 * entity's attribute list, so model keys that the entity lacks are ignored. Exclusions and
 * transformers are looked up during each conversion, and so must be set before it.
 */
#include "Platform/CoreData/RecordMapper.h"

#include <vector>

#include "Platform/Foundation/Log.h"

ModelRecordMapping& ModelRecordMapping::excludingKeys(std::initializer_list<std::string> keys) {
    excluded_.insert(keys.begin(), keys.end());
    return *this;
}

ModelRecordMapping& ModelRecordMapping::transformer(const std::string& key, Transformer transformer) {
    // A second transformer for the same key replaces the first. Either of its functions may be
    // left empty, and the value then passes unchanged in that direction.
    transformers_[key] = std::move(transformer);
    return *this;
}

std::shared_ptr<ManagedObject> ModelRecordMapping::insertModel(const Value& model, Context& context) const {
    const auto& attributes = entity_.attributes();
    std::vector<std::pair<size_t, AttributeValue>> values;
    values.reserve(attributes.size());
    for (size_t i = 0; i < attributes.size(); ++i) {
        const AttributeDescription& attribute = attributes[i];
        if (excluded_.count(attribute.name)) continue;
        auto transformer = transformers_.find(attribute.name);
        // A forward function runs even when the model lacks the key, so it can supply a value.
        bool transformed = transformer != transformers_.end() && transformer->second.forward;
        if (!transformed && !model.contains(attribute.name)) continue;
        Value value =
            transformed ? transformer->second.forward(model[attribute.name]) : model[attribute.name];
        auto stored = attributeValueFromValue(attribute.kind, value);
        if (!stored) {
            logLine("No " + entity_.name() + " row made: the value of " + attribute.name + " does not fit");
            return nullptr;
        }
        // Values wait here until all have been converted, because a row inserted earlier would
        // stay in the context half filled after a failure. The index is kept since skipped
        // attributes leave gaps.
        values.emplace_back(i, std::move(*stored));
    }
    auto record = context.insertNewObject(entity_);
    for (const auto& [index, value] : values) entity_.setValue(*record, index, value);
    return record;
}

Value ModelRecordMapping::modelFromManagedObject(const ManagedObject& record) const {
    Value model = Value::Dictionary{};
    const auto& attributes = entity_.attributes();
    for (size_t i = 0; i < attributes.size(); ++i) {
        const std::string& key = attributes[i].name;
        if (excluded_.count(key)) continue;
        Value value = valueFromAttributeValue(entity_.value(record, i));
        auto transformer = transformers_.find(key);
        if (transformer != transformers_.end() && transformer->second.reverse)
            value = transformer->second.reverse(value);
        model.set(key, std::move(value));
    }
    return model;
}
