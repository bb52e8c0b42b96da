/*
 * Decodes a ledger reply into debts, repayments and totals, without checking the totals against
 * the entries.
 */
#include "GetMoney.h"

#include "core/net/JsonDecode.h"

GetMoney::Total GetMoney::Total::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .total_mon = optInt(members, "total_mon"),
        .reimbursement = optInt(members, "reimbursement"),
        .the_difference = optInt(members, "the_difference"),
    };
}

// "reimbursement" occurs twice with different types: here it is the list of repayments, inside
// "total" it is a whole number.
GetMoney GetMoney::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .money = optList<Money>(members, "money"),
        .reimbursement = optList<Reimbursement>(members, "reimbursement"),
        .total = optObject<Total>(members, "total"),
    };
}
