#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// The JSON-to-model mapper: builds model objects from reply dictionaries and back, by a key table
// (property name to JSON key) and optional per-key transformers. A model declares its properties
// as std::optional members, absent until a value arrives, and describes them once:
//
//   const JsonModelMapping& FileModel::mapping() {
//       static const JsonModelMapping table =
//           JsonModelMapping({MODEL_PROPERTY(FileModel, fileId), MODEL_PROPERTY(FileModel, fileName)},
//                            {{"fileId", "FileId"}, {"fileName", "FileName"}})
//               .transformer("fileId", {.forward = integerOrAbsent});
//       return table;
//   }
//   auto file = JsonModel::modelOfClass<FileModel>(reply["Data"][0]);
//
// A key missing from the JSON leaves its property absent; a JSON null reaches the transformer as a
// missing value (the null Value), and without a transformer leaves the property absent. A number
// the property's type cannot hold (one that fails Value's check, such as 1e308 or
// "99999999999999999999" for a whole number) is read as if its key were missing: no transformer
// sees it. A value that does not fit its property (a list for a number, a word for a number)
// leaves it absent too.
// The same property dictionary (keyed by property name) builds a model read back from a store row.

// A property's member in a model object, seen as a Value: text, a whole number, or null when absent.
struct ModelPropertyDescription {
    std::string name;
    Value (*get)(const Object& model);
    void (*set)(Object& model, const Value& value);
    // False for a number, or text spelling one, that the member's type cannot hold.
    bool (*holds)(const Value& value);
};

namespace json_model_detail {
template <class T>
struct MemberPointer;
template <class M, class T>
struct MemberPointer<std::optional<T> M::*> {
    using Model = M;
    using Type = T;
};

Value valueOf(const std::optional<std::string>& text);
Value valueOf(const std::optional<int64_t>& number);
// The value as the member's type holds it; none for null and for what the type cannot hold.
void assign(std::optional<std::string>& member, const Value& value);
void assign(std::optional<int64_t>& member, const Value& value);

template <class T>
bool holds(const Value& value) {
    if constexpr (std::is_same_v<T, int64_t>) {
        return value.numberAs<int64_t>().has_value();
    } else {
        // Text that spells no number a double holds ("NaN") is still text.
        return !value.isNumber() || value.numberAs<double>().has_value();
    }
}
}  // namespace json_model_detail

template <auto Member>
ModelPropertyDescription modelProperty(std::string name) {
    using Traits = json_model_detail::MemberPointer<decltype(Member)>;
    using Model = typename Traits::Model;
    static_assert(
        std::is_same_v<typename Traits::Type, std::string> || std::is_same_v<typename Traits::Type, int64_t>,
        "model properties are std::optional<std::string> or std::optional<int64_t>");
    return ModelPropertyDescription{
        std::move(name),
        [](const Object& model) {
            return json_model_detail::valueOf(static_cast<const Model&>(model).*Member);
        },
        [](Object& model, const Value& value) {
            json_model_detail::assign(static_cast<Model&>(model).*Member, value);
        },
        &json_model_detail::holds<typename Traits::Type>};
}

// Names the property after its member, so the two can never differ.
#define MODEL_PROPERTY(Model, member) modelProperty<&Model::member>(#member)

// The class-level description of one model class: its properties, its key table and its
// transformers.
class JsonModelMapping {
public:
    struct Transformer {
        // JSON value to property value; a null result leaves the property absent.
        std::function<Value(const Value&)> forward = {};
        // Property value to JSON value; unchanged when not given.
        std::function<Value(const Value&)> reverse = {};
    };

    // `keyPaths` names the JSON key of every property that replies carry; the others are never
    // read from JSON (they are set by the model or by its owner).
    JsonModelMapping(std::vector<ModelPropertyDescription> properties,
                     std::map<std::string, std::string> keyPaths);

    JsonModelMapping& transformer(const std::string& property, Transformer transformer);

    // The mapping of a service that names each JSON key after its property with a capital first
    // letter ("fileName" under "FileName"): `otherKeys` names the keys that differ, and
    // `notInReplies` the properties that replies never carry.
    static JsonModelMapping withCapitalisedKeys(std::vector<ModelPropertyDescription> properties,
                                                const std::map<std::string, std::string>& otherKeys = {},
                                                const std::set<std::string>& notInReplies = {});

    const std::vector<ModelPropertyDescription>& properties() const { return properties_; }
    const std::map<std::string, std::string>& keyPaths() const { return keyPaths_; }

    // The property dictionary of a JSON dictionary: only the keys the JSON has.
    Value propertiesFromJSON(const Value& json) const;
    // The JSON dictionary of a property dictionary: only the mapped properties it has.
    Value JSONFromProperties(const Value& properties) const;

    // The model's present properties, keyed by name.
    Value dictionaryValue(const Object& model) const;
    // Sets every property the dictionary names; the others stay as they are.
    void setProperties(Object& model, const Value& properties) const;

private:
    std::vector<ModelPropertyDescription> properties_;
    std::map<std::string, std::string> keyPaths_;
    std::map<std::string, Transformer> transformers_;
};

// Base of the models the mapper builds. A subclass provides `static const JsonModelMapping&
// mapping()` and may finish itself in didBuild(), which runs after every build.
class JsonModel : public Object {
public:
    // A model of the property dictionary (a reply element once translated, or a stored row).
    template <class M>
    static std::shared_ptr<M> modelWithDictionary(const Value& properties) {
        static_assert(std::is_base_of_v<JsonModel, M>, "the mapper builds JsonModel classes");
        auto model = std::make_shared<M>();
        M::mapping().setProperties(*model, properties);
        static_cast<JsonModel&>(*model).didBuild();
        return model;
    }

    // A model of one JSON dictionary; none for anything else.
    template <class M>
    static std::shared_ptr<M> modelOfClass(const Value& json) {
        if (!json.isDictionary()) return nullptr;
        return modelWithDictionary<M>(M::mapping().propertiesFromJSON(json));
    }

    // One model per dictionary of a JSON array, in order; other elements are skipped, and a value
    // that is no array gives no models.
    template <class M>
    static std::vector<std::shared_ptr<M>> modelsOfClass(const Value& jsonArray) {
        std::vector<std::shared_ptr<M>> models;
        if (!jsonArray.isArray()) return models;
        for (const Value& element : jsonArray.array()) {
            if (auto model = modelOfClass<M>(element)) models.push_back(std::move(model));
        }
        return models;
    }

    // The model as a JSON dictionary.
    template <class M>
    static Value JSONDictionaryFromModel(const M& model) {
        return M::mapping().JSONFromProperties(M::mapping().dictionaryValue(model));
    }

    std::string className() const override { return "MTLModel"; }

protected:
    virtual void didBuild() {}
};
