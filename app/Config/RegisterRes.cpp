#include "RegisterRes.h"

#include "core/net/JsonDecode.h"

RegisterRes::Stat RegisterRes::Stat::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {.regestersuccess = optBool(json, "regestersuccess"), .emailexets = optBool(json, "emailexets")};
}

RegisterRes RegisterRes::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {.data = optList<Data>(json, "data"), .stat = optObject<Stat>(json, "stat")};
}
