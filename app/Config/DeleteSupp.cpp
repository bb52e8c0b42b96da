/*
 * Decodes a supplier deletion by handing the "stat" object to DeletionFlag.
 */
#include "DeleteSupp.h"

#include "core/net/JsonDecode.h"

DeleteSupp DeleteSupp::fromJson(decode::Object json) {
    const decode::Members members(json);
    return {.stat = decode::optObject<Stat>(members, "stat")};
}
