/*
 * Decodes one account object; a member that is absent leaves its optional empty, so check before
 * using it.
 */
#include "AccountRecord.h"

#include "core/net/JsonDecode.h"

AccountRecord AccountRecord::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    return {
        .id = optInt(members, "id"),
        .name = optString(members, "name"),
        .email = optString(members, "email"),
        .password_ = optString(members, "password_"),
    };
}
