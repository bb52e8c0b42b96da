#include "DeleteSupp.h"

#include "core/net/JsonDecode.h"

DeleteSupp DeleteSupp::fromJson(const nlohmann::json& json) {
    return {.stat = decode::optObject<Stat>(json, "stat")};
}
