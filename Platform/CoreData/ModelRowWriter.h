#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Platform/CoreData/EntityDescription.h"
#include "Platform/Foundation/JsonModel.h"

class ManagedObject;

// Makes new rows of an entity from JSON models: each present property goes into the attribute of
// its name, as a plain RecordMapper stores the model's dictionaryValue(), without building that
// dictionary (a long reply makes thousands of rows at once). The mapping must outlive the writer.
class ModelRowWriter {
public:
    ModelRowWriter(const JsonModelMapping& mapping, const EntityDescription& entity);

    // The row, held by no context; none, and a log line, when a value does not fit its attribute.
    std::shared_ptr<ManagedObject> rowOf(const Object& model) const;

private:
    struct Column {
        const ModelPropertyDescription* property;
        size_t attribute;
    };

    const EntityDescription& entity_;
    // In attribute order.
    std::vector<Column> columns_;
};
