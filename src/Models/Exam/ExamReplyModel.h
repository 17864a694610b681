#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// Base of the exam service's plain models of a paper and its questions. A property holds the
// reply's value under its JSON key as the reply gives it (text or number; a JSON null is no
// value); a nested key holds a nested model, which exists even when the key holds no dictionary;
// a list key holds one model per dictionary of its array, or one for a single dictionary.
//
//   auto paper = modelObjectWithDictionary<Data>(payload);
//   paper->paper->questionNum.string();   // "20"
//   auto again = modelObjectWithDictionary<Data>(paper->dictionaryRepresentation());
class ExamReplyModel : public Object {
public:
    // Fills the properties from `dictionary`; anything that is no dictionary leaves them empty.
    void initWithDictionary(const Value& dictionary);
    // The properties under their JSON keys, nested models as their own representation; a
    // property without a value leaves its key out.
    Value dictionaryRepresentation() const;
    std::string description() const;

protected:
    struct Field {
        std::string key;
        std::function<void(ExamReplyModel& model, const Value& value)> read;
        // Null for no value.
        std::function<Value(const ExamReplyModel& model)> write;
    };
    virtual const std::vector<Field>& fields() const = 0;

    template <class M>
    static Field field(std::string key, Value M::*member);
    template <class M, class N>
    static Field field(std::string key, std::shared_ptr<N> M::*member);
    template <class M, class N>
    static Field field(std::string key, std::vector<std::shared_ptr<N>> M::*member);
};

template <class M>
std::shared_ptr<M> modelObjectWithDictionary(const Value& dictionary) {
    static_assert(std::is_base_of_v<ExamReplyModel, M>, "exam reply models only");
    auto model = std::make_shared<M>();
    model->initWithDictionary(dictionary);
    return model;
}

// A new model with a copy of every value.
template <class M>
std::shared_ptr<M> copyOfModel(const M& model) {
    return modelObjectWithDictionary<M>(model.dictionaryRepresentation());
}

template <class M>
ExamReplyModel::Field ExamReplyModel::field(std::string key, Value M::*member) {
    return Field{
        std::move(key),
        [member](ExamReplyModel& model, const Value& value) { static_cast<M&>(model).*member = value; },
        [member](const ExamReplyModel& model) { return static_cast<const M&>(model).*member; }};
}

template <class M, class N>
ExamReplyModel::Field ExamReplyModel::field(std::string key, std::shared_ptr<N> M::*member) {
    return Field{std::move(key),
                 [member](ExamReplyModel& model, const Value& value) {
                     static_cast<M&>(model).*member = modelObjectWithDictionary<N>(value);
                 },
                 [member](const ExamReplyModel& model) {
                     const auto& nested = static_cast<const M&>(model).*member;
                     return nested ? nested->dictionaryRepresentation() : Value();
                 }};
}

template <class M, class N>
ExamReplyModel::Field ExamReplyModel::field(std::string key, std::vector<std::shared_ptr<N>> M::*member) {
    return Field{std::move(key),
                 [member](ExamReplyModel& model, const Value& value) {
                     auto& list = static_cast<M&>(model).*member;
                     list.clear();
                     if (value.isDictionary()) list.push_back(modelObjectWithDictionary<N>(value));
                     if (!value.isArray()) return;
                     for (const Value& element : value.array()) {
                         if (element.isDictionary()) list.push_back(modelObjectWithDictionary<N>(element));
                     }
                 },
                 [member](const ExamReplyModel& model) {
                     // An empty list is no value, as in a model never filled.
                     Value::Array list;
                     for (const auto& element : static_cast<const M&>(model).*member)
                         list.push_back(element->dictionaryRepresentation());
                     return list.empty() ? Value() : Value(std::move(list));
                 }};
}
