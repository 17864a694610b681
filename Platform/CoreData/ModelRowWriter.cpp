/*
 * Makes an entity's row object from a model object by matching mapped properties to attributes of
 * the same name. The matching is done once in the constructor, and rowOf then reuses it for each
 * model.
 */
#include "Platform/CoreData/ModelRowWriter.h"

#include <algorithm>

#include "Platform/CoreData/ManagedObject.h"
#include "Platform/Foundation/Log.h"

ModelRowWriter::ModelRowWriter(const JsonModelMapping& mapping, const EntityDescription& entity)
    : entity_(entity) {
    // Properties without a matching attribute are left out. The columns point to the mapping's
    // properties, so the mapping must outlive the writer.
    for (const ModelPropertyDescription& property : mapping.properties()) {
        if (auto attribute = entity.indexOfAttribute(property.name))
            columns_.push_back({&property, *attribute});
    }
    std::sort(columns_.begin(), columns_.end(),
              [](const Column& a, const Column& b) { return a.attribute < b.attribute; });
}

std::shared_ptr<ManagedObject> ModelRowWriter::rowOf(const Object& model) const {
    auto row = entity_.newObject();
    for (const Column& column : columns_) {
        Value value = column.property->get(model);
        // A null property keeps whatever the new object starts with, instead of being converted to
        // empty text or zero.
        if (value.isNull()) continue;
        const AttributeDescription& attribute = entity_.attributes()[column.attribute];
        auto stored = attributeValueFromValue(attribute.kind, value);
        // One value that does not fit discards the whole row, so callers must check for null.
        if (!stored) {
            logLine("No " + entity_.name() + " row made: the value of " + attribute.name + " does not fit");
            return nullptr;
        }
        entity_.setValue(*row, column.attribute, *stored);
    }
    return row;
}
