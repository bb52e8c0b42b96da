/*
 * Decodes a party list, keeping an absent list distinct from an empty one.
 */
#include "GetAllCustomer.h"

#include "core/net/JsonDecode.h"

GetAllCustomer GetAllCustomer::fromJson(decode::Object json) {
    const decode::Members members(json);
    return {.data = decode::optList<Data>(members, "data")};
}
