#pragma once
#include "DeletionFlag.h"
#include "core/net/JsonDecodeFwd.h"

// The reply of a supplier deletion: the same flag as for a customer, but under "stat".
struct DeleteSupp {
    using Stat = DeletionFlag;

    std::optional<Stat> stat;

    static DeleteSupp fromJson(decode::Object json);
    bool operator==(const DeleteSupp&) const = default;
};
