#pragma once
// Strict readers for reply records. A member that is absent or null reads as empty; a member of any
// other JSON type than the record gives throws DecodeError, so no partly filled record escapes.
// "Integer" means a JSON number written without fraction or exponent (12, not 12.0, 1e3 or "12").
#include "BackendError.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace decode {

using Json = nlohmann::json;

[[noreturn]] inline void wrongType(std::string_view key, std::string_view expected) {
    throw DecodeError("member \"" + std::string(key) + "\" is not " + std::string(expected));
}

// The member's value, or nullptr when it is absent or null.
inline const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

inline std::optional<qint64> optInt(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            wrongType(key, "an integer in range");
        return static_cast<qint64>(u);
    }
    if (v->is_number_integer())
        return v->get<qint64>();
    wrongType(key, "an integer");
}

inline std::optional<QString> optString(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        wrongType(key, "a string");
    const auto& s = v->get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::optional<bool> optBool(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        wrongType(key, "a boolean");
    return v->get<bool>();
}

// A member that may only ever be absent or null.
inline void nullOnly(const Json& object, std::string_view key) {
    if (member(object, key))
        wrongType(key, "null");
}

// A sub-record, built by T::fromJson from the member's object.
template <typename T> std::optional<T> optObject(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_object())
        wrongType(key, "an object");
    return T::fromJson(*v);
}

// A list of sub-records; an empty array gives an empty list, absent or null gives none.
template <typename T> std::optional<std::vector<T>> optList(const Json& object, std::string_view key) {
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        wrongType(key, "an array");
    std::vector<T> out;
    out.reserve(v->size());
    for (const Json& element : *v) {
        if (!element.is_object())
            wrongType(key, "an array of objects");
        out.push_back(T::fromJson(element));
    }
    return out;
}

} // namespace decode
