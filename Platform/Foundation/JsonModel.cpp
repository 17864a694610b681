/*
 * Carries values between JSON dictionaries, property dictionaries and model members. From JSON,
 * propertiesFromJSON() renames the keys and runs the forward transformers, then setProperties()
 * stores the result in the model; dictionaryValue() and JSONFromProperties() make the way back.
 * The property list, key table and transformers are only read during these conversions. An absent
 * member is read as a null Value, and a null Value clears a member.
 */
#include "Platform/Foundation/JsonModel.h"

#include <cctype>

namespace json_model_detail {

Value valueOf(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

Value valueOf(const std::optional<int64_t>& number) {
    return number ? Value(*number) : Value();
}

void assign(std::optional<std::string>& member, const Value& value) {
    // Whole numbers and bools are taken as their text, while null, lists and dictionaries reach
    // the default and clear the member.
    switch (value.type()) {
        case Value::Type::String:
        case Value::Type::Integer:
        case Value::Type::Bool:
            member = value.string();
            break;
        case Value::Type::Double:
            if (value.numberAs<double>()) {
                member = value.string();
            } else {
                member.reset();
            }
            break;
        default:
            member.reset();
    }
}

void assign(std::optional<int64_t>& member, const Value& value) {
    switch (value.type()) {
        case Value::Type::Integer:
        case Value::Type::Double:
        case Value::Type::Bool:
            // numberAs gives an optional, so a number that int64_t cannot hold, such as 1e308,
            // clears the member.
            member = value.numberAs<int64_t>();
            return;
        case Value::Type::String:
            // Only a whole decimal number; any other text would be a guess.
            member = value.numberAs<int64_t>(Value::NumberText::whole);
            return;
        default:
            member.reset();
    }
}

}  // namespace json_model_detail

JsonModelMapping::JsonModelMapping(std::vector<ModelPropertyDescription> properties,
                                   std::map<std::string, std::string> keyPaths)
    : properties_(std::move(properties)), keyPaths_(std::move(keyPaths)) {}

JsonModelMapping& JsonModelMapping::transformer(const std::string& property, Transformer transformer) {
    // A second call for the same property replaces both directions, as the pair is stored whole.
    transformers_[property] = std::move(transformer);
    return *this;
}

Value JsonModelMapping::propertiesFromJSON(const Value& json) const {
    Value properties = Value::Dictionary{};
    for (const ModelPropertyDescription& description : properties_) {
        const std::string& property = description.name;
        auto key = keyPaths_.find(property);
        // A property skipped here gets no entry, so setProperties() later leaves its member
        // untouched.
        if (key == keyPaths_.end() || !json.contains(key->second)) continue;
        const Value& value = json[key->second];
        if (!description.holds(value)) continue;
        auto transformer = transformers_.find(property);
        // A transformer may have one direction only, and calling an empty std::function throws,
        // hence the second test.
        if (transformer != transformers_.end() && transformer->second.forward) {
            properties.set(property, transformer->second.forward(value));
        } else {
            properties.set(property, value);
        }
    }
    return properties;
}

Value JsonModelMapping::JSONFromProperties(const Value& properties) const {
    Value json = Value::Dictionary{};
    // Goes by the key table, so a property without a key path never reaches the JSON.
    for (const auto& [property, key] : keyPaths_) {
        if (!properties.contains(property)) continue;
        const Value& value = properties[property];
        auto transformer = transformers_.find(property);
        if (transformer != transformers_.end() && transformer->second.reverse) {
            json.set(key, transformer->second.reverse(value));
        } else {
            json.set(key, value);
        }
    }
    return json;
}

Value JsonModelMapping::dictionaryValue(const Object& model) const {
    Value::Dictionary dictionary;
    for (const ModelPropertyDescription& property : properties_) {
        Value value = property.get(model);
        if (!value.isNull()) dictionary.insert_or_assign(property.name, std::move(value));
    }
    return dictionary;
}

void JsonModelMapping::setProperties(Object& model, const Value& properties) const {
    for (const ModelPropertyDescription& property : properties_) {
        // The model must be of the class the descriptions were made for: set() casts it without a
        // check.
        if (properties.contains(property.name)) property.set(model, properties[property.name]);
    }
}

JsonModelMapping JsonModelMapping::withCapitalisedKeys(std::vector<ModelPropertyDescription> properties,
                                                       const std::map<std::string, std::string>& otherKeys,
                                                       const std::set<std::string>& notInReplies) {
    std::map<std::string, std::string> keyPaths;
    for (const ModelPropertyDescription& property : properties) {
        if (notInReplies.count(property.name)) continue;
        auto other = otherKeys.find(property.name);
        std::string key = other != otherKeys.end() ? other->second : property.name;
        // A key from otherKeys is used exactly as given; only a derived one is capitalised. The
        // cast keeps toupper's argument in range for bytes above 0x7F.
        if (other == otherKeys.end() && !key.empty())
            key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        keyPaths.emplace(property.name, std::move(key));
    }
    // The list is moved only after the loop has read its names. Properties in notInReplies stay in
    // it, so setProperties() can still fill them.
    return JsonModelMapping(std::move(properties), std::move(keyPaths));
}
