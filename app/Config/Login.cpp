/*
 * Decodes the account replies that share one shape: a message, the matching accounts and a "stat"
 * object.
 */
#include "Login.h"

#include "core/net/JsonDecode.h"

// Requests use different flags, so the one that does not apply may be empty, which is not the same
// as false.
LoginRes::Stat LoginRes::Stat::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {.loginsuccess = optBool(members, "loginsuccess"), .resetepass = optBool(members, "resetepass")};
}

LoginRes LoginRes::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .message = optString(members, "message"),
        .data = optList<Data>(members, "data"),
        .stat = optObject<Stat>(members, "stat"),
    };
}
