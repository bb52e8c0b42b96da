#pragma once
// Strict readers for reply records. A member that is absent or null reads as empty; a member of any
// other JSON type than the record gives throws DecodeError, so no partly filled record escapes.
// "Integer" means a JSON number written without fraction or exponent (12, not 12.0, 1e3 or "12").
// Where an object names a key twice, the last one counts.
#include "BackendError.h"
#include "JsonDecodeFwd.h"

#include <QString>

#include <array>
#include <limits>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <vector>

namespace decode {

using Value = simdjson::dom::element;
using Type = simdjson::dom::element_type;

[[noreturn]] inline void wrongType(std::string_view key, std::string_view expected) {
    throw DecodeError("member \"" + std::string(key) + "\" is not " + std::string(expected));
}

// The members of one object, gathered in one pass so that a record reading several of them does not
// walk the object once per member. Records build one and read every member from it.
class Members {
public:
    // Implicit: every reader below also takes the object itself.
    Members(Object object) { // NOLINT(google-explicit-constructor)
        const std::size_t count = object.size();
        if (count > inline_.size()) {
            heap_.reserve(count);
            for (const auto field : object)
                heap_.push_back({field.key, field.value});
            begin_ = heap_.data();
            end_ = begin_ + heap_.size();
            return;
        }
        Entry* out = inline_.data();
        for (const auto field : object)
            *out++ = {field.key, field.value};
        begin_ = inline_.data();
        end_ = out;
    }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    // The value of the member, or nullptr when it is absent or null.
    const Value* find(std::string_view key) const {
        for (const Entry* e = end_; e != begin_;) {
            --e;
            if (e->key == key)
                return e->value.is_null() ? nullptr : &e->value;
        }
        return nullptr;
    }

private:
    struct Entry {
        std::string_view key;
        Value value;
    };
    // Records name a handful of members; objects with more than this go to the heap.
    std::array<Entry, 12> inline_;
    std::vector<Entry> heap_;
    const Entry* begin_ = nullptr;
    const Entry* end_ = nullptr;
};

inline std::optional<qint64> optInt(const Members& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v)
        return std::nullopt;
    switch (v->type()) {
    case Type::INT64:
        return v->get_int64().value_unsafe();
    case Type::UINT64: // only numbers above the signed range are typed unsigned
        wrongType(key, "an integer in range");
    default:
        wrongType(key, "an integer");
    }
}

inline std::optional<QString> optString(const Members& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v)
        return std::nullopt;
    if (v->type() != Type::STRING)
        wrongType(key, "a string");
    const std::string_view s = v->get_string().value_unsafe();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::optional<bool> optBool(const Members& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v)
        return std::nullopt;
    if (v->type() != Type::BOOL)
        wrongType(key, "a boolean");
    return v->get_bool().value_unsafe();
}

// A member that may only ever be absent or null.
inline void nullOnly(const Members& object, std::string_view key) {
    if (object.find(key))
        wrongType(key, "null");
}

// A sub-record, built by T::fromJson from the member's object.
template <typename T> std::optional<T> optObject(const Members& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v)
        return std::nullopt;
    if (v->type() != Type::OBJECT)
        wrongType(key, "an object");
    return T::fromJson(v->get_object().value_unsafe());
}

// A list of sub-records; an empty array gives an empty list, absent or null gives none.
template <typename T> std::optional<std::vector<T>> optList(const Members& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v)
        return std::nullopt;
    if (v->type() != Type::ARRAY)
        wrongType(key, "an array");
    const simdjson::dom::array array = v->get_array().value_unsafe();
    std::vector<T> out;
    out.reserve(array.size());
    for (const Value element : array) {
        if (element.type() != Type::OBJECT)
            wrongType(key, "an array of objects");
        out.push_back(T::fromJson(element.get_object().value_unsafe()));
    }
    return out;
}

} // namespace decode
