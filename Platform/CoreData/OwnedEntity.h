#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "Platform/CoreData/Entity.h"
#include "Platform/CoreData/OwnedRows.h"

// The base of a record class R whose every row belongs to one user, named by the attribute
// `R::ownerAttribute`. Its finders read, count and delete the rows of one owner only, whatever
// else they are asked; the app reads such an entity through them alone, while Entity's finders
// over every user's rows stay for tests (tests/checks/OwnedRows.cmake).
//
//   class NoteRecord : public OwnedEntity<NoteRecord> {
//   public:
//       static constexpr const char* ownerAttribute = "myId";
//       ...
//   };
//   auto found = NoteRecord::findAllOf(userId, Predicate::predicateWithFormat("title CONTAINS %@", word));
//   auto note = NoteRecord::findFirstOf(userId, context);
template <class R>
class OwnedEntity : public Entity<R> {
public:
    using Ptr = std::shared_ptr<R>;
    using List = std::vector<Ptr>;

    static List findAllOf(const std::string& owner, Context& context = Context::main()) {
        return rows(request(owner, nullptr), context);
    }
    static List findAllOf(const std::string& owner, const Predicate& predicate,
                          Context& context = Context::main()) {
        return rows(request(owner, &predicate), context);
    }
    static List findAllOfSortedBy(const std::string& owner, const std::string& sortTerm, bool ascending,
                                  Context& context = Context::main()) {
        return rows(request(owner, nullptr, sortTerm, ascending), context);
    }
    static List findAllOfSortedBy(const std::string& owner, const std::string& sortTerm, bool ascending,
                                  const Predicate& predicate, Context& context = Context::main()) {
        return rows(request(owner, &predicate, sortTerm, ascending), context);
    }
    static Ptr findFirstOf(const std::string& owner, Context& context = Context::main()) {
        return Entity<R>::first(rows(request(owner, nullptr, {}, true, 1), context));
    }
    static Ptr findFirstOf(const std::string& owner, const Predicate& predicate,
                           Context& context = Context::main()) {
        return Entity<R>::first(rows(request(owner, &predicate, {}, true, 1), context));
    }

    static size_t countOf(const std::string& owner, Context& context = Context::main()) {
        return countOwnedRows(request(owner, nullptr), context);
    }
    static size_t countOf(const std::string& owner, const Predicate& predicate,
                          Context& context = Context::main()) {
        return countOwnedRows(request(owner, &predicate), context);
    }

    static bool deleteAllOf(const std::string& owner, Context& context = Context::main()) {
        return deleteOwnedRows(request(owner, nullptr), context);
    }
    static bool deleteAllOf(const std::string& owner, const Predicate& predicate,
                            Context& context = Context::main()) {
        return deleteOwnedRows(request(owner, &predicate), context);
    }

private:
    static OwnedFetchRequest request(const std::string& owner, const Predicate* predicate,
                                     std::string sortKey = {}, bool ascending = true, size_t limit = 0) {
        return {&R::entityDescription(), R::ownerAttribute, owner, predicate, std::move(sortKey), ascending,
                limit};
    }

    static List rows(const OwnedFetchRequest& request, Context& context) {
        return Entity<R>::typed(fetchOwnedRows(request, context));
    }
};
