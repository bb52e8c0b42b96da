/*
 * Decodes the reply of the delete requests, which carries debts, repayments and a "stat" object
 * side by side. "reimbursement" is a list at the top level but a whole number inside "stat".
 */
#include "DeleteDebt.h"

#include "core/net/JsonDecode.h"

DeleteDebt::Reimbursement DeleteDebt::Reimbursement::fromJson(decode::Object json) {
    const decode::Members members(json);
    // RepaymentEntry does not look at "id_money", so it is checked here: {"id_money": 5} fails the
    // reply, {"id_money": null} passes.
    decode::nullOnly(members, "id_money");
    return {RepaymentEntry::fromMembers(members)};
}

DeleteDebt::Stat DeleteDebt::Stat::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .m = optInt(members, "m"),
        .reimbursement = optInt(members, "reimbursement"),
        .delet_user = optBool(members, "delet_user"),
    };
}

DeleteDebt DeleteDebt::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .data = optList<Data>(members, "data"),
        .reimbursement = optList<Reimbursement>(members, "reimbursement"),
        .stat = optObject<Stat>(members, "stat"),
    };
}
