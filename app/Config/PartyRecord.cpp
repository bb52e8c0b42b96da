#include "PartyRecord.h"

#include "core/net/JsonDecode.h"

PartyRecord PartyRecord::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .id = optInt(json, "id"),
        .name = optString(json, "name"),
        .date_ = optString(json, "date_"),
        .address = optString(json, "address"),
        .phone = optString(json, "phone"),
        .id_user = optInt(json, "id_user"),
        .created_at = optString(json, "created_at"),
        .updated_at = optString(json, "updated_at"),
    };
}
