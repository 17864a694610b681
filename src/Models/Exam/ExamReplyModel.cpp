#include "Models/Exam/ExamReplyModel.h"

#include "Platform/Foundation/Json.h"

void ExamReplyModel::initWithDictionary(const Value& dictionary) {
    if (!dictionary.isDictionary()) return;
    // Every key is read, even when absent: a nested model then exists without values.
    for (const Field& f : fields()) f.read(*this, dictionary[f.key]);
}

Value ExamReplyModel::dictionaryRepresentation() const {
    Value::Dictionary representation;
    for (const Field& f : fields()) {
        Value value = f.write(*this);
        if (!value.isNull()) representation[f.key] = std::move(value);
    }
    return representation;
}

std::string ExamReplyModel::description() const {
    return toJsonString(dictionaryRepresentation());
}
