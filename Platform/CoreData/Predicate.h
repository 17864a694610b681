#pragma once

#include <string>
#include <vector>

#include "Platform/CoreData/EntityDescription.h"
#include "Platform/Foundation/Value.h"

class ManagedObject;

// A fetch condition from a format with `%@` placeholders, each filled by one argument. The
// arguments are bound as statement parameters, never written into SQL. The forms are those the
// app uses: comparisons "attribute = %@" (also "==") and "attribute CONTAINS %@", joined by
// AND, with optional parentheses:
//
//   auto p = Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", stamp, userId);
//
// Equality compares with the attribute's kind: text "12" matches the number 12, a number
// matches its decimal text, and a text that is no number matches no number. CONTAINS is a plain
// substring test on text (case- and diacritic-sensitive, % and _ are ordinary characters); an
// empty or null argument matches nothing. A null argument matches the empty text and no number.
// A format outside these forms, or with a wrong count of arguments, is invalid and matches nothing.
class Predicate {
public:
    enum class Operator { Equal, Contains };
    struct Comparison {
        std::string attribute;
        Operator op;
        Value argument;
    };

    Predicate(std::string format, std::vector<Value> arguments);

    template <class... Arguments>
    static Predicate predicateWithFormat(std::string format, Arguments&&... arguments) {
        return Predicate(std::move(format), std::vector<Value>{Value(std::forward<Arguments>(arguments))...});
    }

    const std::string& predicateFormat() const { return format_; }
    bool isValid() const { return valid_; }

    // This condition and "attribute = %@" with `value`; an invalid one stays invalid.
    Predicate andEqualTo(const std::string& attribute, Value value) const;

    // A WHERE clause for `entity` with numbered parameters from `firstParameter` on, and the
    // parameters in order. Returns false when the predicate is invalid or names an attribute the
    // entity lacks.
    bool sqlCondition(const EntityDescription& entity, int firstParameter, std::string& condition,
                      std::vector<AttributeValue>& parameters) const;
    // The same test on an object held in memory (rows that are not in the file yet).
    bool evaluate(const ManagedObject& object) const;

private:
    std::string format_;
    std::vector<Comparison> comparisons_;
    bool valid_ = false;
};
