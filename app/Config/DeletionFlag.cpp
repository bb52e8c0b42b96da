#include "DeletionFlag.h"

#include "core/net/JsonDecode.h"

DeletionFlag DeletionFlag::fromJson(const nlohmann::json& json) {
    return {.delet_user = decode::optBool(json, "delet_user")};
}
