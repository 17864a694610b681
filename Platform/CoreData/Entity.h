#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreData/Context.h"
#include "Platform/CoreData/ManagedObject.h"
#include "Platform/CoreData/Predicate.h"
#include "Platform/Foundation/Value.h"

// The base of a record class R: the finders, creation and deletion the app uses, each in a given
// context or, by default, in the main context (main thread only). R declares its attributes as
// data members and describes them once in `static const EntityDescription& entityDescription()`.
//
//   auto rows = DataListRecord::findAllSortedBy("createTime", false,
//       Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", stamp, userId));
//   auto account = AccountRecord::findFirstByAttribute("userId", userId);
//
// Finders return empty lists or null pointers when nothing matches, the store is not open, or the
// request names an attribute the entity lacks (that last case is logged).
template <class R>
class Entity : public ManagedObject {
public:
    using Ptr = std::shared_ptr<R>;
    using List = std::vector<Ptr>;

    const EntityDescription& entity() const override { return R::entityDescription(); }

    static Ptr createEntity(Context& context = Context::main()) {
        return std::static_pointer_cast<R>(context.insertNewObject(R::entityDescription()));
    }

    static List findAll(Context& context = Context::main()) { return fetch(context, nullptr, {}, true, 0); }
    static List findAllSortedBy(const std::string& sortTerm, bool ascending,
                                Context& context = Context::main()) {
        return fetch(context, nullptr, sortTerm, ascending, 0);
    }
    static List findAllSortedBy(const std::string& sortTerm, bool ascending, const Predicate& predicate,
                                Context& context = Context::main()) {
        return fetch(context, &predicate, sortTerm, ascending, 0);
    }
    static List findAllWithPredicate(const Predicate& predicate, Context& context = Context::main()) {
        return fetch(context, &predicate, {}, true, 0);
    }
    static List findByAttribute(const std::string& attribute, const Value& value,
                                Context& context = Context::main()) {
        Predicate predicate = equalTo(attribute, value);
        return fetch(context, &predicate, {}, true, 0);
    }
    static List findByAttribute(const std::string& attribute, const Value& value, const std::string& orderBy,
                                bool ascending, Context& context = Context::main()) {
        Predicate predicate = equalTo(attribute, value);
        return fetch(context, &predicate, orderBy, ascending, 0);
    }

    static Ptr findFirst(Context& context = Context::main()) {
        return first(fetch(context, nullptr, {}, true, 1));
    }
    static Ptr findFirstByAttribute(const std::string& attribute, const Value& value,
                                    Context& context = Context::main()) {
        Predicate predicate = equalTo(attribute, value);
        return first(fetch(context, &predicate, {}, true, 1));
    }
    static Ptr findFirstWithPredicate(const Predicate& predicate, Context& context = Context::main()) {
        return first(fetch(context, &predicate, {}, true, 1));
    }
    static Ptr findFirstWithPredicate(const Predicate& predicate, const std::string& sortTerm, bool ascending,
                                      Context& context = Context::main()) {
        return first(fetch(context, &predicate, sortTerm, ascending, 1));
    }
    // The first row whose attribute equals `value`, or a new row with that value.
    static Ptr findFirstOrCreateByAttribute(const std::string& attribute, const Value& value,
                                            Context& context = Context::main()) {
        if (Ptr found = findFirstByAttribute(attribute, value, context)) return found;
        Ptr created = createEntity(context);
        created->setValueForKey(value, attribute);
        return created;
    }

    static size_t countOfEntities(Context& context = Context::main()) {
        return context.count(R::entityDescription(), nullptr);
    }
    static size_t countOfEntitiesWithPredicate(const Predicate& predicate,
                                               Context& context = Context::main()) {
        return context.count(R::entityDescription(), &predicate);
    }

    // Deletes every row of the entity.
    static bool truncateAll(Context& context = Context::main()) {
        return context.deleteAll(R::entityDescription());
    }
    static bool deleteAllMatchingPredicate(const Predicate& predicate, Context& context = Context::main()) {
        for (const Ptr& row : findAllWithPredicate(predicate, context)) context.deleteObject(*row);
        return predicate.isValid();
    }

    // This row as `context` holds it (found by identity), or null when its row is gone.
    Ptr inContext(Context& context) const {
        return std::static_pointer_cast<R>(context.existingObject(*this));
    }
    // Deletes this row in `context`; false when the row is already gone.
    bool deleteEntity(Context& context = Context::main()) const { return context.deleteObject(*this); }

protected:
    // The rows a context gave, as this record class.
    static List typed(std::vector<std::shared_ptr<ManagedObject>> objects) {
        List rows;
        for (auto& object : objects) rows.push_back(std::static_pointer_cast<R>(std::move(object)));
        return rows;
    }
    static Ptr first(List rows) { return rows.empty() ? nullptr : rows.front(); }

private:
    static Predicate equalTo(const std::string& attribute, const Value& value) {
        // The attribute name is checked against the entity before any SQL is made from it.
        return Predicate(attribute + " = %@", {value});
    }

    static List fetch(Context& context, const Predicate* predicate, const std::string& sortTerm,
                      bool ascending, size_t limit) {
        FetchRequest request;
        request.entity = &R::entityDescription();
        request.predicate = predicate;
        request.sortKey = sortTerm;
        request.ascending = ascending;
        request.limit = limit;
        return typed(context.execute(request));
    }
};
