/*
 * Adds the owner test to a request and passes the result to the context as a fetch, a count or a
 * run of single deletions. All three take their condition from one helper.
 */
#include "Platform/CoreData/OwnedRows.h"

#include "Platform/CoreData/ManagedObject.h"

namespace {

Predicate ownersCondition(const OwnedFetchRequest& request) {
    // An invalid predicate comes back still invalid, so it matches nothing instead of widening to
    // all of the owner's rows.
    if (request.predicate) return request.predicate->andEqualTo(request.ownerAttribute, request.owner);
    return Predicate(request.ownerAttribute + " = %@", {Value(request.owner)});
}

std::vector<std::shared_ptr<ManagedObject>> fetchWith(const OwnedFetchRequest& request,
                                                      const Predicate& condition, Context& context) {
    FetchRequest fetch;
    fetch.entity = request.entity;
    // The fetch only points at the condition, which must therefore live until execute returns.
    fetch.predicate = &condition;
    fetch.sortKey = request.sortKey;
    fetch.ascending = request.ascending;
    fetch.limit = request.limit;
    return context.execute(fetch);
}

}  // namespace

std::vector<std::shared_ptr<ManagedObject>> fetchOwnedRows(const OwnedFetchRequest& request,
                                                           Context& context) {
    return fetchWith(request, ownersCondition(request), context);
}

size_t countOwnedRows(const OwnedFetchRequest& request, Context& context) {
    Predicate condition = ownersCondition(request);
    return context.count(*request.entity, &condition);
}

bool deleteOwnedRows(const OwnedFetchRequest& request, Context& context) {
    Predicate condition = ownersCondition(request);
    // The request's limit is passed on here too, so it also bounds a deletion.
    for (const auto& row : fetchWith(request, condition, context)) context.deleteObject(*row);
    return condition.isValid();
}
