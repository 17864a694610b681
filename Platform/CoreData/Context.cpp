#include "Platform/CoreData/Context.h"

#include "Platform/CoreData/ManagedObject.h"

void Context::setRowId(ManagedObject& object, int64_t rowId) {
    object.rowId_ = rowId;
}

void Context::markDeleted(ManagedObject& object) {
    object.deleted_ = true;
}
