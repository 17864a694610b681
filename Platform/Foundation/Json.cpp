#include "Platform/Foundation/Json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Foundation/JsonNumberFilter.h"

namespace {

// Builds the Value straight from the parser's events, one container per open bracket, so each
// member is touched once whatever the size of the reply.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Deeply nested input would recurse without bound later on; the services never nest this deep.
    static constexpr size_t maxDepth = 256;

    // Without `nulls`, every null is one the text writes.
    explicit ValueBuilder(JsonNulls* nulls) : nulls_(nulls) {}

    std::optional<Value> result() { return complete_ ? std::optional(std::move(root_)) : std::nullopt; }

    bool null() override {
        auto number = nulls_ ? nulls_->takeNull() : std::nullopt;
        return add(number ? Value(*number) : Value());
    }
    bool boolean(bool value) override { return add(Value(value)); }
    bool number_integer(number_integer_t value) override { return add(Value(static_cast<long long>(value))); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(INT64_MAX)) return add(Value(static_cast<double>(value)));
        return add(Value(static_cast<long long>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(Value(value)); }
    bool string(string_t& value) override { return add(Value(std::move(value))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& key) override {
        open_.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return close(Value(std::move(open_.back().dictionary))); }

    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(Value(std::move(open_.back().array))); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Container {
        bool isArray = false;
        Value::Array array;
        Value::Dictionary dictionary;
        std::string key;
    };

    bool open(bool isArray) {
        if (open_.size() >= maxDepth) return false;
        open_.push_back(Container{isArray, {}, {}, {}});
        return true;
    }

    bool close(Value container) {
        open_.pop_back();
        return add(std::move(container));
    }

    bool add(Value value) {
        if (open_.empty()) {
            root_ = std::move(value);
            complete_ = true;
        } else if (Container& parent = open_.back(); parent.isArray) {
            parent.array.push_back(std::move(value));
        } else {
            // A repeated key keeps its last value.
            parent.dictionary.insert_or_assign(std::move(parent.key), std::move(value));
        }
        return true;
    }

    JsonNulls* nulls_;
    std::vector<Container> open_;
    Value root_;
    bool complete_ = false;
};

nlohmann::json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool:
            return v.boolean();
        case Value::Type::Integer:
            return v.integer();
        case Value::Type::Double:
            if (auto number = v.numberAs<double>()) return *number;
            return nullptr;
        case Value::Type::String:
            return v.string();
        case Value::Type::Array: {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& e : v.array()) a.push_back(toJson(e));
            return a;
        }
        case Value::Type::Dictionary: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& [k, e] : v.dictionary()) o[k] = toJson(e);
            return o;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<Value> parseJson(std::string_view text) {
    // Text the parser takes as it stands needs no filter, which would cost every reply a pass of
    // its own; only text it refuses (a number past the double's range, or no JSON) is read again.
    ValueBuilder plain(nullptr);
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &plain)) return plain.result();
    JsonNumberFilter<const char*> filtered(text.data(), text.data() + text.size());
    ValueBuilder builder(&filtered);
    if (!nlohmann::json::sax_parse(filtered.begin(), filtered.end(), &builder)) return std::nullopt;
    return builder.result();
}

namespace {

std::string compactText(const nlohmann::json& scalar) {
    return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Written straight from the value, never through a tree of the library's: a large value (the chat's
// conversations) is not held twice. Keys in order, as the library's own dump writes them.
void appendCompactJson(const Value& value, std::string& out) {
    if (value.isArray()) {
        out += '[';
        for (size_t i = 0; i < value.array().size(); ++i) {
            if (i > 0) out += ',';
            appendCompactJson(value.array()[i], out);
        }
        out += ']';
    } else if (value.isDictionary()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.dictionary()) {
            if (!first) out += ',';
            first = false;
            out += compactText(key);
            out += ':';
            appendCompactJson(member, out);
        }
        out += '}';
    } else {
        out += compactText(toJson(value));
    }
}

}  // namespace

std::string toJsonString(const Value& value) {
    std::string out;
    appendCompactJson(value, out);
    return out;
}

std::string toPrettyJsonString(const Value& value) {
    return toJson(value).dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}
