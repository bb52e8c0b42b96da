/*
 * Decodes the deletion flag for both party kinds, keeping absent distinct from false.
 */
#include "DeletionFlag.h"

#include "core/net/JsonDecode.h"

DeletionFlag DeletionFlag::fromJson(decode::Object json) {
    const decode::Members members(json);
    return {.delet_user = decode::optBool(members, "delet_user")};
}
