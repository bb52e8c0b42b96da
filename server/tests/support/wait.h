#pragma once

#include <chrono>
#include <functional>

namespace ledgora::test {

// Polls `condition` until it holds or `timeout` passes; returns its last value.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace ledgora::test
