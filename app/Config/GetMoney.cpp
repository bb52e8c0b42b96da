#include "GetMoney.h"

#include "core/net/JsonDecode.h"

GetMoney::Total GetMoney::Total::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .total_mon = optInt(json, "total_mon"),
        .reimbursement = optInt(json, "reimbursement"),
        .the_difference = optInt(json, "the_difference"),
    };
}

GetMoney GetMoney::fromJson(const nlohmann::json& json) {
    using namespace decode;
    return {
        .money = optList<Money>(json, "money"),
        .reimbursement = optList<Reimbursement>(json, "reimbursement"),
        .total = optObject<Total>(json, "total"),
    };
}
