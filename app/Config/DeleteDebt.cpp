#include "DeleteDebt.h"

#include "core/net/JsonDecode.h"

DeleteDebt::Reimbursement DeleteDebt::Reimbursement::fromJson(const nlohmann::json& json) {
    decode::nullOnly(json, "id_money");
    return {RepaymentEntry::fromJson(json)};
}

DeleteDebt::Stat DeleteDebt::Stat::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .m = optInt(json, "m"),
        .reimbursement = optInt(json, "reimbursement"),
        .delet_user = optBool(json, "delet_user"),
    };
}

DeleteDebt DeleteDebt::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .data = optList<Data>(json, "data"),
        .reimbursement = optList<Reimbursement>(json, "reimbursement"),
        .stat = optObject<Stat>(json, "stat"),
    };
}
