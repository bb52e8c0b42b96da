#include "ResetPassRes.h"

#include "core/net/JsonDecode.h"

ResetPassRes ResetPassRes::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .success = optBool(json, "success"),
        .regester = optBool(json, "regester"),
        .emailexets = optBool(json, "emailexets"),
        .message = optString(json, "message"),
    };
}
