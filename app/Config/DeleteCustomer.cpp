/*
 * Decodes a customer deletion by handing the "data" object to DeletionFlag.
 */
#include "DeleteCustomer.h"

#include "core/net/JsonDecode.h"

DeleteCustomer DeleteCustomer::fromJson(decode::Object json) {
    const decode::Members members(json);
    return {.data = decode::optObject<Data>(members, "data")};
}
