/*
 * Parses a format into a flat list of comparisons, gives each its argument, and then applies the
 * list either as an SQL condition with numbered parameters or directly to an object in memory.
 * Parsing happens once, in the constructor; the later calls only read the list. Both ways of
 * testing convert an argument through equalityOperand and containsOperand, by the kind of the
 * attribute, so a change to the matching rules belongs in those helpers. A change made in only one
 * of the two callers would let rows in the file and objects in memory answer differently.
 */
#include "Platform/CoreData/Predicate.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "Platform/CoreData/EntityTable.h"
#include "Platform/CoreData/ManagedObject.h"

namespace {

enum class TokenKind { Identifier, Equals, Placeholder, And, Contains, Open, Close, End, Bad };

struct Token {
    TokenKind kind;
    std::string text;
};

// The keyword must be given in capitals, since only the word is converted: "and" matches AND. The
// final length test rejects longer words, so "android" stays an identifier.
bool sameWord(const std::string& word, const char* keyword) {
    size_t i = 0;
    for (; keyword[i]; ++i) {
        if (i >= word.size() || std::toupper(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
    }
    return i == word.size();
}

class Tokenizer {
public:
    explicit Tokenizer(const std::string& text) : text_(text) {}

    Token next() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ >= text_.size()) return {TokenKind::End, {}};
        char c = text_[pos_];
        if (c == '(') return advance(1, TokenKind::Open);
        if (c == ')') return advance(1, TokenKind::Close);
        if (c == '=') return advance(text_.compare(pos_, 2, "==") == 0 ? 2 : 1, TokenKind::Equals);
        if (text_.compare(pos_, 2, "%@") == 0) return advance(2, TokenKind::Placeholder);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
                ++pos_;
            }
            std::string word = text_.substr(start, pos_ - start);
            if (sameWord(word, "AND")) return {TokenKind::And, word};
            if (sameWord(word, "CONTAINS")) return {TokenKind::Contains, word};
            return {TokenKind::Identifier, word};
        }
        // The position does not move here, so another call would give Bad again. The parser
        // accepts Bad nowhere and stops at the first one.
        return {TokenKind::Bad, {}};
    }

private:
    Token advance(size_t length, TokenKind kind) {
        pos_ += length;
        return {kind, {}};
    }

    // Only a reference: the text must outlive the tokenizer. Predicate passes its own format_,
    // which does.
    const std::string& text_;
    size_t pos_ = 0;
};

// Recursive descent over: conjunction := primary (AND primary)*; primary := '(' conjunction ')' |
// identifier ('=' | CONTAINS) '%@'.
class Parser {
public:
    Parser(const std::string& format, std::vector<Predicate::Comparison>& out) : tokens_(format), out_(out) {
        current_ = tokens_.next();
    }

    // Requiring End rejects leftovers: in "a = %@ b" the conjunction ends before b, and the format
    // is refused.
    bool parse() { return conjunction() && current_.kind == TokenKind::End; }

private:
    bool conjunction() {
        if (!primary()) return false;
        while (current_.kind == TokenKind::And) {
            current_ = tokens_.next();
            if (!primary()) return false;
        }
        return true;
    }

    bool primary() {
        if (current_.kind == TokenKind::Open) {
            // Bounds the recursion: 16 nested parentheses pass, a 17th fails the format. Because a
            // closing one lowers the count again, groups that stand side by side do not add up.
            if (++depth_ > 16) return false;
            current_ = tokens_.next();
            if (!conjunction() || current_.kind != TokenKind::Close) return false;
            --depth_;
            current_ = tokens_.next();
            return true;
        }
        if (current_.kind != TokenKind::Identifier) return false;
        std::string attribute = current_.text;
        Token op = tokens_.next();
        if (op.kind != TokenKind::Equals && op.kind != TokenKind::Contains) return false;
        if (tokens_.next().kind != TokenKind::Placeholder) return false;
        // Comparisons are stored in the order of their placeholders, which is how the constructor
        // pairs them with arguments. Parentheses leave no trace, as grouping does not change the
        // result of AND alone.
        out_.push_back(
            {attribute,
             op.kind == TokenKind::Equals ? Predicate::Operator::Equal : Predicate::Operator::Contains,
             Value()});
        current_ = tokens_.next();
        return true;
    }

    Tokenizer tokens_;
    std::vector<Predicate::Comparison>& out_;
    Token current_;
    int depth_ = 0;
};

std::optional<AttributeValue> doubleOperand(std::optional<double> number) {
    if (!number) return std::nullopt;
    return AttributeValue(*number);
}

// What an equality argument is compared with: a value of the attribute's kind, the absent date
// (std::monostate), or nothing when it can equal no stored value.
std::optional<AttributeValue> equalityOperand(AttributeKind kind, const Value& argument) {
    switch (kind) {
        case AttributeKind::Text:
            if (argument.isNull()) return AttributeValue(std::string());
            if (argument.isString() || argument.isNumber()) return AttributeValue(argument.string());
            return std::nullopt;
        case AttributeKind::Integer:
        case AttributeKind::Double: {
            // A number that fails Value's check equals none, as does text that is not a number alone.
            if (argument.type() == Value::Type::Double) return doubleOperand(argument.numberAs<double>());
            if (argument.isNumber()) return AttributeValue(argument.integer());
            if (!argument.isString()) return std::nullopt;
            // The integer reading comes first because a double cannot hold every integer beyond
            // 2^53 exactly. Text it refuses is then tried as a double.
            if (auto integer = argument.numberAs<int64_t>(Value::NumberText::whole))
                return AttributeValue(*integer);
            return doubleOperand(argument.numberAs<double>(Value::NumberText::whole));
        }
        case AttributeKind::Date:
            return attributeValueFromValue(AttributeKind::Date, argument);
    }
    return std::nullopt;
}

// The substring a CONTAINS looks for, or nothing when it can match no text.
std::optional<std::string> containsOperand(AttributeKind kind, const Value& argument) {
    if (kind != AttributeKind::Text || !(argument.isString() || argument.isNumber())) return std::nullopt;
    std::string text = argument.string();
    // std::string::find finds an empty needle in every text, so without this test an empty
    // argument would match all rows instead of none.
    if (text.empty()) return std::nullopt;
    return text;
}

double asDouble(const AttributeValue& v) {
    if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    return std::nan("");
}

// Two integers are compared as integers, since as doubles 9007199254740993 and 9007199254740992
// would be equal. An integer and a double meet as doubles, so 12 equals 12.0. Otherwise the
// variants decide: different types are unequal, and two absent dates are equal.
bool equalValues(const AttributeValue& stored, const AttributeValue& operand) {
    if (std::holds_alternative<int64_t>(stored) && std::holds_alternative<int64_t>(operand)) {
        return std::get<int64_t>(stored) == std::get<int64_t>(operand);
    }
    bool storedNumber = std::holds_alternative<int64_t>(stored) || std::holds_alternative<double>(stored);
    bool operandNumber = std::holds_alternative<int64_t>(operand) || std::holds_alternative<double>(operand);
    if (storedNumber && operandNumber) return asDouble(stored) == asDouble(operand);
    return stored == operand;
}

}  // namespace

Predicate::Predicate(std::string format, std::vector<Value> arguments) : format_(std::move(format)) {
    Parser parser(format_, comparisons_);
    // Each comparison takes exactly one argument: "a = %@ AND b = %@" with a single argument is
    // invalid. An empty format is invalid too, as the grammar needs at least one comparison.
    valid_ = parser.parse() && comparisons_.size() == arguments.size();
    if (!valid_) {
        // An empty list alone would pass evaluate's loop and match everything, which is why the
        // users of the list test valid_ first.
        comparisons_.clear();
        return;
    }
    for (size_t i = 0; i < arguments.size(); ++i) comparisons_[i].argument = std::move(arguments[i]);
}

Predicate Predicate::andEqualTo(const std::string& attribute, Value value) const {
    if (!valid_) return *this;
    std::vector<Value> arguments;
    for (const Comparison& c : comparisons_) arguments.push_back(c.argument);
    arguments.push_back(std::move(value));
    // The whole format is parsed again, with the new placeholder last to match the argument
    // appended last: "title CONTAINS %@" becomes "(title CONTAINS %@) AND myId = %@". The
    // parentheses add one level per call, which counts towards the parser's limit of 16. An
    // attribute that does not read as one identifier makes the result invalid.
    return Predicate("(" + format_ + ") AND " + attribute + " = %@", std::move(arguments));
}

bool Predicate::sqlCondition(const EntityDescription& entity, int firstParameter, std::string& condition,
                             std::vector<AttributeValue>& parameters) const {
    if (!valid_) return false;
    // The condition is replaced, but parameters are appended to what the vector already holds.
    // After a false return the condition may be left half built.
    condition.clear();
    int parameter = firstParameter;
    for (const Comparison& c : comparisons_) {
        auto index = entity.indexOfAttribute(c.attribute);
        if (!index) return false;
        const AttributeDescription& attribute = entity.attributes()[*index];
        if (!condition.empty()) condition += " AND ";
        std::string column = quotedIdentifier(attribute.name);
        if (c.op == Operator::Contains) {
            auto needle = containsOperand(attribute.kind, c.argument);
            if (!needle) {
                // A constant false keeps the rest of the AND chain well formed. It uses up no
                // parameter number, so numbers and pushed values stay in step: from 3 on, a
                // comparison that cannot match followed by one on b gives 0 AND b = ?3, apart from
                // quoting.
                condition += "0";
                continue;
            }
            condition += "instr(" + column + ", ?" + std::to_string(parameter++) + ") > 0";
            parameters.emplace_back(std::move(*needle));
            continue;
        }
        auto operand = equalityOperand(attribute.kind, c.argument);
        if (!operand) {
            condition += "0";
        } else if (std::holds_alternative<std::monostate>(*operand)) {
            // In SQL a comparison with NULL by = is never true, so an absent date needs its own
            // form, without a parameter.
            condition += column + " IS NULL";
        } else {
            condition += column + " = ?" + std::to_string(parameter++);
            parameters.push_back(std::move(*operand));
        }
    }
    return true;
}

bool Predicate::evaluate(const ManagedObject& object) const {
    if (!valid_) return false;
    const EntityDescription& entity = object.entity();
    for (const Comparison& c : comparisons_) {
        auto index = entity.indexOfAttribute(c.attribute);
        if (!index) return false;
        AttributeKind kind = entity.attributes()[*index].kind;
        AttributeValue stored = entity.value(object, *index);
        if (c.op == Operator::Contains) {
            auto needle = containsOperand(kind, c.argument);
            // The stored value is read as a string only once there is a needle, and
            // containsOperand gives one for Text attributes alone. Swapping the two tests would
            // throw on other kinds.
            if (!needle || std::get<std::string>(stored).find(*needle) == std::string::npos) return false;
            continue;
        }
        auto operand = equalityOperand(kind, c.argument);
        if (!operand || !equalValues(stored, *operand)) return false;
    }
    return true;
}
