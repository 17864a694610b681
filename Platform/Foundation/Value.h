#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Foundation/Object.h"

// The dynamic value that travels where the original passes `id`: parameter dictionaries,
// JSON payloads, notification user info. It is null-safe: reading a missing key or index,
// or asking a value of another kind for text, a number or a member, gives the empty text,
// zero or the null value instead of failing. Copies are cheap and independent
// (containers are shared until one copy is changed).
//
//   Value reply = Value::Dictionary{{"State", 1}, {"Data", Value::Array{"a", "b"}}};
//   reply["Data"][1].string();   // "b"
//   reply["Missing"]["x"].integer();  // 0
class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    enum class Type { Null, Bool, Integer, Double, String, Array, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : storage_(b) {}
    Value(int i) : storage_(static_cast<int64_t>(i)) {}
    Value(long i) : storage_(static_cast<int64_t>(i)) {}
    Value(long long i) : storage_(static_cast<int64_t>(i)) {}
    Value(unsigned i) : storage_(static_cast<int64_t>(i)) {}
    Value(unsigned long i) : storage_(static_cast<int64_t>(i)) {}
    Value(unsigned long long i) : storage_(static_cast<int64_t>(i)) {}
    Value(double d) : storage_(d) {}
    Value(const char* s) : storage_(std::string(s ? s : "")) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(std::string_view s) : storage_(std::string(s)) {}
    Value(Array a) : storage_(std::make_shared<Array>(std::move(a))) {}
    Value(Dictionary d) : storage_(std::make_shared<Dictionary>(std::move(d))) {}
    Value(ObjectPtr o);
    template <class T>
    requires std::is_base_of_v<Object, T> Value(std::shared_ptr<T> o)
        : Value(std::static_pointer_cast<Object>(std::move(o))) {}

    Type type() const { return static_cast<Type>(storage_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Double || isBool(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isObject() const { return type() == Type::Object; }

    // Text: a string as it is, a number as its plain decimal text, never with an exponent, so that
    // the readers below read the text as the number it was (one that is not finite has none);
    // anything else the empty text.
    std::string string() const;

    // Every number read from a Value passes one check: a number that is not finite, or that the
    // type it is read as cannot hold, is no number. The readers below give 0 for it, as for a
    // missing value, never a clamped, wrapped or infinite one; numberAs says which it was.
    //
    // Integer: a number (truncated toward zero), a bool, or text that starts with a decimal
    // number (leading white space, a sign, digits, as NSString's integerValue reads them); else 0.
    int64_t integer() const { return numberAs<int64_t>().value_or(0); }
    int intValue() const { return numberAs<int>().value_or(0); }
    // Double: a number, a bool, or text that starts with a floating-point number (as strtod
    // reads it); else 0.
    double number() const { return numberAs<double>().value_or(0); }
    bool boolean() const { return integer() != 0 || number() != 0.0; }
    // How text spells a number. `leading`: what the text starts with, as the readers above read it.
    // `whole`: text that is the number and nothing else, in plain decimal as string() writes one
    // (an optional minus, digits and, for a floating type, a fraction); any other text ("12abc",
    // " 12", "+12", "1e5", the empty text, a fraction for an integer type) is no number. Only text
    // tells the two apart.
    enum class NumberText { leading, whole };
    // What the readers above give, as T (int, int64_t, float or double), or nothing when the value
    // is a number, or text spelling one, that fails the check: "NaN", "Infinity", 1e308 read as an
    // integer, 2^31 read as an int. This is the one place a number is read from a reply.
    //
    //   Value("12abc").numberAs<int>();                     // 12
    //   Value("12abc").numberAs<int>(NumberText::whole);    // nothing
    //   Value("NaN").numberAs<double>();                    // nothing
    //   Value().numberAs<int64_t>();                        // 0
    template <class T>
    std::optional<T> numberAs(NumberText spelling = NumberText::leading) const;

    const Array& array() const;
    const Dictionary& dictionary() const;
    ObjectPtr object() const;
    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Members of a dictionary or an array; the null value when absent or of another kind.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const Value& operator[](size_t index) const;
    const Value& operator[](int index) const;
    bool contains(const std::string& key) const;
    // Number of members of an array or a dictionary; 0 otherwise.
    size_t count() const;

    // Mutation. set() turns a non-dictionary into an empty dictionary first; append() likewise for arrays.
    void set(const std::string& key, Value v);
    void remove(const std::string& key);
    void append(Value v);
    Array& mutableArray();
    Dictionary& mutableDictionary();

    bool operator==(const Value& other) const;

private:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<Array>,
                                 std::shared_ptr<Dictionary>, ObjectPtr>;
    Storage storage_;
};

extern template std::optional<int> Value::numberAs<int>(NumberText) const;
extern template std::optional<int64_t> Value::numberAs<int64_t>(NumberText) const;
extern template std::optional<float> Value::numberAs<float>(NumberText) const;
extern template std::optional<double> Value::numberAs<double>(NumberText) const;
