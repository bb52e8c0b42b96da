#pragma once
#include "DeletionFlag.h"
#include "core/net/JsonDecodeFwd.h"

// The reply of a customer deletion. Its "data" is one object, not the usual array: an array there is
// a wrong type and fails the reply.
struct DeleteCustomer {
    using Data = DeletionFlag;

    std::optional<Data> data;

    static DeleteCustomer fromJson(decode::Object json);
    bool operator==(const DeleteCustomer&) const = default;
};
