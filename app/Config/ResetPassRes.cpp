/*
 * Decodes the reset-code reply straight from the top-level object; each flag is optional, so
 * absent is not false.
 */
#include "ResetPassRes.h"

#include "core/net/JsonDecode.h"

ResetPassRes ResetPassRes::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .success = optBool(members, "success"),
        .regester = optBool(members, "regester"),
        .emailexets = optBool(members, "emailexets"),
        .message = optString(members, "message"),
    };
}
