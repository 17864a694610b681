#include "Platform/Foundation/Json.h"

#include <nlohmann/json.hpp>

namespace {

Value fromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(j.get<long long>());
        case nlohmann::json::value_t::number_unsigned: {
            auto u = j.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<long long>(u));
        }
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get_ref<const std::string&>());
        case nlohmann::json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(fromJson(e));
            return Value(std::move(a));
        }
        case nlohmann::json::value_t::object: {
            Value::Dictionary d;
            for (auto it = j.begin(); it != j.end(); ++it) d.emplace(it.key(), fromJson(it.value()));
            return Value(std::move(d));
        }
        default:
            return Value();
    }
}

nlohmann::json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool:
            return v.boolean();
        case Value::Type::Integer:
            return v.integer();
        case Value::Type::Double:
            return v.number();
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
    // Deeply nested input would recurse without bound; the services never nest this deep.
    constexpr int maxDepth = 256;
    int depth = 0;
    bool tooDeep = false;
    auto limitDepth = [&](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start ||
            event == nlohmann::json::parse_event_t::array_start) {
            if (++depth > maxDepth) tooDeep = true;
        } else if (event == nlohmann::json::parse_event_t::object_end ||
                   event == nlohmann::json::parse_event_t::array_end) {
            --depth;
        }
        return !tooDeep;
    };
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), limitDepth, false);
    if (tooDeep || j.is_discarded()) return std::nullopt;
    return fromJson(j);
}

std::string toJsonString(const Value& value) {
    return toJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
