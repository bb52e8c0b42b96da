#include "AddDebt.h"

#include "core/net/JsonDecode.h"

AddDebt::Stat AddDebt::Stat::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {.m = optInt(json, "m"), .reimbursement = optInt(json, "reimbursement")};
}

AddDebt AddDebt::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {.data = optList<Data>(json, "data"), .stat = optObject<Stat>(json, "stat")};
}
