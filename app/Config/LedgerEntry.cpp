#include "LedgerEntry.h"

#include "core/net/JsonDecode.h"

LedgerEntryFields LedgerEntryFields::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .id = optInt(json, "id"),
        .id_custmer = optInt(json, "id_custmer"),
        .detels = optString(json, "detels"),
        .created_at = optString(json, "created_at"),
        .updated_at = optString(json, "updated_at"),
        .id_user = optInt(json, "id_user"),
    };
}

DebtEntry DebtEntry::fromJson(const nlohmann::json& json) {
    return {LedgerEntryFields::fromJson(json), decode::optString(json, "mone_cunt")};
}

RepaymentEntry RepaymentEntry::fromJson(const nlohmann::json& json) {
    return {LedgerEntryFields::fromJson(json), decode::optString(json, "mone_proses")};
}
