#include "UpdateRes.h"

#include "core/net/JsonDecode.h"

Update Update::fromJson(const nlohmann::json& json) {
    return {.status = decode::optString(json, "status")};
}
