/*
 * Decodes the add and edit reply: the stored parties from the "data" array, the outcome flags from
 * the "stat" object.
 */
#include "AddCustomer.h"

#include "core/net/JsonDecode.h"

// The flags stay optional, so a missing flag remains distinct from false.
AddCustomer::Stat AddCustomer::Stat::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .regestersuccess = optBool(members, "regestersuccess"),
        .phoneExets = optBool(members, "phoneExets"),
        .datadontsave = optBool(members, "datadontsave"),
    };
}

AddCustomer AddCustomer::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {.data = optList<Data>(members, "data"), .stat = optObject<Stat>(members, "stat")};
}
