#pragma once
#include "core/net/JsonDecodeFwd.h"
#include <optional>

// The object holding "delet_user", the outcome of a party deletion. Customers and suppliers carry it
// under different members (DeleteCustomer, DeleteSupp).
struct DeletionFlag {
    std::optional<bool> delet_user;

    static DeletionFlag fromJson(decode::Object json);
    bool operator==(const DeletionFlag&) const = default;
};
