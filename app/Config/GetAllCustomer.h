#pragma once
#include "PartyRecord.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// The reply of the four list and search requests, customers and suppliers alike. An absent "data"
// is no list at all; callers show it like an empty one.
struct GetAllCustomer {
    using Data = PartyRecord;

    std::optional<std::vector<Data>> data;

    static GetAllCustomer fromJson(decode::Object json);
    bool operator==(const GetAllCustomer&) const = default;
};
