#pragma once

#include <chrono>

namespace ledgora {

// How long a connection may take over each phase of a request, and how long a stop waits for the
// requests in flight (settings: --header-timeout, --idle-timeout, --body-timeout, --reply-timeout,
// --shutdown-grace).
struct Deadlines {
    std::chrono::milliseconds header{10'000}; // TLS handshake and complete headers
    std::chrono::milliseconds idle{15'000};   // between requests on a kept-alive connection
    std::chrono::milliseconds body{30'000};
    std::chrono::milliseconds reply{30'000};
    std::chrono::milliseconds shutdownGrace{5'000}; // for requests in flight when the server stops
};

} // namespace ledgora
