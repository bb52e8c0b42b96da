/*
 * Decodes the reply to a new ledger entry, with the entries under "data" and two whole numbers
 * under "stat".
 */
#include "AddDebt.h"

#include "core/net/JsonDecode.h"

AddDebt::Stat AddDebt::Stat::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {.m = optInt(members, "m"), .reimbursement = optInt(members, "reimbursement")};
}

// Either part may be absent without failing the other.
AddDebt AddDebt::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {.data = optList<Data>(members, "data"), .stat = optObject<Stat>(members, "stat")};
}
