/*
 * Decodes the registration reply into the created accounts and the flags that tell its outcome.
 */
#include "RegisterRes.h"

#include "core/net/JsonDecode.h"

// A missing flag stays empty, so callers can tell it from a refusal.
RegisterRes::Stat RegisterRes::Stat::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {.regestersuccess = optBool(members, "regestersuccess"),
            .emailexets = optBool(members, "emailexets")};
}

RegisterRes RegisterRes::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {.data = optList<Data>(members, "data"), .stat = optObject<Stat>(members, "stat")};
}
