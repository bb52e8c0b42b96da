#include "AccountRecord.h"

#include "core/net/JsonDecode.h"

AccountRecord AccountRecord::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .id = optInt(json, "id"),
        .name = optString(json, "name"),
        .email = optString(json, "email"),
        .password_ = optString(json, "password_"),
    };
}
