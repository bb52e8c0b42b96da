#include "GetAllCustomer.h"

#include "core/net/JsonDecode.h"

GetAllCustomer GetAllCustomer::fromJson(const nlohmann::json& json) {
    return {.data = decode::optList<Data>(json, "data")};
}
