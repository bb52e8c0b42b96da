#pragma once
#include "DeletionFlag.h"

// The reply of a supplier deletion: the same flag as for a customer, but under "stat".
struct DeleteSupp {
    using Stat = DeletionFlag;

    std::optional<Stat> stat;

    static DeleteSupp fromJson(const nlohmann::json& json);
    bool operator==(const DeleteSupp&) const = default;
};
