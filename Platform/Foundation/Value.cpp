#include "Platform/Foundation/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const Value& nullValue() {
    static const Value null;
    return null;
}

std::string formatDouble(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<int64_t>(d));
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Leading white space, an optional sign and digits, as NSString's integerValue reads them.
int64_t leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t result = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (result > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        }
        result = result * 10 + digit;
    }
    return negative ? -result : result;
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

int64_t Value::integer() const {
    switch (type()) {
        case Type::Integer:
            return std::get<int64_t>(storage_);
        case Type::Bool:
            return std::get<bool>(storage_) ? 1 : 0;
        case Type::Double: {
            double d = std::get<double>(storage_);
            if (!std::isfinite(d)) return 0;
            if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(d);
        }
        case Type::String:
            return leadingInteger(std::get<std::string>(storage_));
        default:
            return 0;
    }
}

double Value::number() const {
    switch (type()) {
        case Type::Double:
            return std::get<double>(storage_);
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(storage_));
        case Type::Bool:
            return std::get<bool>(storage_) ? 1.0 : 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(storage_);
            char* end = nullptr;
            double d = std::strtod(s.c_str(), &end);
            return end == s.c_str() ? 0.0 : d;
        }
        default:
            return 0.0;
    }
}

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
