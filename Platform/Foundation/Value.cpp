#include "Platform/Foundation/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

const Value& nullValue() {
    static const Value null;
    return null;
}

// Plain decimal, never with an exponent: a reply's number kept as text then reads back as the same
// number by either of the text readings below, and fails the check for a type that cannot hold it.
// ("1e+308" would read as the whole number 1, "1e-04" as 1.)
std::string formatDouble(double d) {
    if (!std::isfinite(d)) return {};
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
    // The longest is the smallest fraction: "-0.", 323 zeros and 17 digits.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// `d` as T holds it (truncated toward zero for an integer type); nothing when it is not finite or
// lies past T's range.
template <class T>
std::optional<T> fitted(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    } else {
        // T holds [-2^digits, 2^digits); both ends are exact in a double, T's largest value is not.
        const double bound = std::ldexp(1.0, std::numeric_limits<T>::digits);
        double whole = std::trunc(d);
        if (whole < -bound || whole >= bound) return std::nullopt;
        // Where the double is coarser than T, -2^digits also stands for the whole numbers just
        // below it, past T (-2^63 - 1 is read as it): no number T holds.
        if (std::numeric_limits<T>::digits > std::numeric_limits<double>::digits && whole == -bound)
            return std::nullopt;
        return static_cast<T>(whole);
    }
}

template <class T>
std::optional<T> fitted(int64_t i) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(i);
    } else {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(i);
    }
}

// Leading white space, an optional sign and digits, as NSString's integerValue reads them; 0 when
// there are no digits, nothing when the digits run past int64_t.
std::optional<int64_t> leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // The magnitude of the most negative value is one more than that of the largest.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        auto digit = static_cast<uint64_t>(text[i] - '0');
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<int64_t>(magnitude);
    return magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
}

// A leading floating-point number as strtod reads it; 0 when there is none.
double leadingDouble(const std::string& text) {
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : d;
}

// Text that is the number and nothing else: an optional minus and digits, with a fraction for a
// floating type; nothing for any other text, and for a number that fails the check.
template <class T>
std::optional<T> wholeText(const std::string& text) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        auto [stop, error] = std::from_chars(text.data(), end, d, std::chars_format::fixed);
        if (error != std::errc() || stop != end) return std::nullopt;
        return fitted<T>(d);
    } else {
        int64_t i = 0;
        auto [stop, error] = std::from_chars(text.data(), end, i);
        if (error != std::errc() || stop != end) return std::nullopt;
        return fitted<T>(i);
    }
}

}  // namespace

Value::Value(ObjectPtr o) {
    if (o) storage_ = std::move(o);
}

std::string Value::string() const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(storage_);
        case Type::Integer:
            return std::to_string(std::get<int64_t>(storage_));
        case Type::Double:
            return formatDouble(std::get<double>(storage_));
        case Type::Bool:
            return std::get<bool>(storage_) ? "1" : "0";
        default:
            return {};
    }
}

template <class T>
std::optional<T> Value::numberAs(NumberText spelling) const {
    static_assert(std::is_floating_point_v<T> || std::is_signed_v<T>, "read as a signed or floating type");
    switch (type()) {
        case Type::Integer:
            return fitted<T>(std::get<int64_t>(storage_));
        case Type::Double:
            return fitted<T>(std::get<double>(storage_));
        case Type::Bool:
            return static_cast<T>(std::get<bool>(storage_) ? 1 : 0);
        case Type::String: {
            const std::string& text = std::get<std::string>(storage_);
            if (spelling == NumberText::whole) return wholeText<T>(text);
            if constexpr (std::is_floating_point_v<T>) {
                return fitted<T>(leadingDouble(text));
            } else {
                auto whole = leadingInteger(text);
                if (!whole) return std::nullopt;
                return fitted<T>(*whole);
            }
        }
        default:
            return T{0};
    }
}

template std::optional<int> Value::numberAs<int>(NumberText) const;
template std::optional<int64_t> Value::numberAs<int64_t>(NumberText) const;
template std::optional<float> Value::numberAs<float>(NumberText) const;
template std::optional<double> Value::numberAs<double>(NumberText) const;

const Value::Array& Value::array() const {
    static const Array empty;
    if (auto p = std::get_if<std::shared_ptr<Array>>(&storage_)) return **p;
    return empty;
}

const Value::Dictionary& Value::dictionary() const {
    static const Dictionary empty;
    if (auto p = std::get_if<std::shared_ptr<Dictionary>>(&storage_)) return **p;
    return empty;
}

ObjectPtr Value::object() const {
    if (auto p = std::get_if<ObjectPtr>(&storage_)) return *p;
    return nullptr;
}

const Value& Value::operator[](const std::string& key) const {
    const Dictionary& d = dictionary();
    auto it = d.find(key);
    return it == d.end() ? nullValue() : it->second;
}

const Value& Value::operator[](size_t index) const {
    const Array& a = array();
    return index < a.size() ? a[index] : nullValue();
}

const Value& Value::operator[](int index) const {
    return index < 0 ? nullValue() : (*this)[static_cast<size_t>(index)];
}

bool Value::contains(const std::string& key) const {
    return dictionary().count(key) > 0;
}

size_t Value::count() const {
    if (isArray()) return array().size();
    if (isDictionary()) return dictionary().size();
    return 0;
}

Value::Array& Value::mutableArray() {
    auto p = std::get_if<std::shared_ptr<Array>>(&storage_);
    if (!p) {
        storage_ = std::make_shared<Array>();
        p = std::get_if<std::shared_ptr<Array>>(&storage_);
    } else if (p->use_count() > 1) {
        *p = std::make_shared<Array>(**p);
    }
    return **p;
}

Value::Dictionary& Value::mutableDictionary() {
    auto p = std::get_if<std::shared_ptr<Dictionary>>(&storage_);
    if (!p) {
        storage_ = std::make_shared<Dictionary>();
        p = std::get_if<std::shared_ptr<Dictionary>>(&storage_);
    } else if (p->use_count() > 1) {
        *p = std::make_shared<Dictionary>(**p);
    }
    return **p;
}

void Value::set(const std::string& key, Value v) {
    mutableDictionary()[key] = std::move(v);
}

void Value::remove(const std::string& key) {
    if (isDictionary()) mutableDictionary().erase(key);
}

void Value::append(Value v) {
    mutableArray().push_back(std::move(v));
}

bool Value::operator==(const Value& other) const {
    if (type() != other.type()) {
        if (isNumber() && other.isNumber()) return number() == other.number();
        return false;
    }
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Array:
            return array() == other.array();
        case Type::Dictionary:
            return dictionary() == other.dictionary();
        default:
            return storage_ == other.storage_;
    }
}
