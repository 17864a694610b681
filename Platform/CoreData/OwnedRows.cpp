#include "Platform/CoreData/OwnedRows.h"

#include "Platform/CoreData/ManagedObject.h"

namespace {

Predicate ownersCondition(const OwnedFetchRequest& request) {
    if (request.predicate) return request.predicate->andEqualTo(request.ownerAttribute, request.owner);
    return Predicate(request.ownerAttribute + " = %@", {Value(request.owner)});
}

}  // namespace

std::vector<std::shared_ptr<ManagedObject>> fetchOwnedRows(const OwnedFetchRequest& request,
                                                           Context& context) {
    Predicate condition = ownersCondition(request);
    FetchRequest fetch;
    fetch.entity = request.entity;
    fetch.predicate = &condition;
    fetch.sortKey = request.sortKey;
    fetch.ascending = request.ascending;
    fetch.limit = request.limit;
    return context.execute(fetch);
}

size_t countOwnedRows(const OwnedFetchRequest& request, Context& context) {
    Predicate condition = ownersCondition(request);
    return context.count(*request.entity, &condition);
}

bool deleteOwnedRows(const OwnedFetchRequest& request, Context& context) {
    for (const auto& row : fetchOwnedRows(request, context)) context.deleteObject(*row);
    return ownersCondition(request).isValid();
}
