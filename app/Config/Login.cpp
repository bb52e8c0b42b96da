#include "Login.h"

#include "core/net/JsonDecode.h"

LoginRes::Stat LoginRes::Stat::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {.loginsuccess = optBool(json, "loginsuccess"), .resetepass = optBool(json, "resetepass")};
}

LoginRes LoginRes::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .message = optString(json, "message"),
        .data = optList<Data>(json, "data"),
        .stat = optObject<Stat>(json, "stat"),
    };
}
