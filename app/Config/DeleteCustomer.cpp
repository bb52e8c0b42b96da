#include "DeleteCustomer.h"

#include "core/net/JsonDecode.h"

DeleteCustomer DeleteCustomer::fromJson(const nlohmann::json& json) {
    return {.data = decode::optObject<Data>(json, "data")};
}
