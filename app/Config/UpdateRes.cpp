/*
 * Decodes the release number as text, leaving its conversion to the caller.
 */
#include "UpdateRes.h"

#include "core/net/JsonDecode.h"

Update Update::fromJson(decode::Object json) {
    const decode::Members members(json);
    return {.status = decode::optString(members, "status")};
}
