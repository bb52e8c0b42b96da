#include "AddCustomer.h"

#include "core/net/JsonDecode.h"

AddCustomer::Stat AddCustomer::Stat::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .regestersuccess = optBool(json, "regestersuccess"),
        .phoneExets = optBool(json, "phoneExets"),
        .datadontsave = optBool(json, "datadontsave"),
    };
}

AddCustomer AddCustomer::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {.data = optList<Data>(json, "data"), .stat = optObject<Stat>(json, "stat")};
}
