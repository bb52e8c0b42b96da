#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ledgora {

// Counts events per key in fixed windows: at most `limit` events per key per `window`.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(std::size_t limit, std::chrono::seconds window)
        : limit_(limit)
        , window_(window) {}

    // True while the key has fewer than `limit` events in its current window.
    bool allows(std::string_view key, Clock::time_point now = Clock::now());
    // Records one event for the key.
    void record(std::string_view key, Clock::time_point now = Clock::now());
    // allows() and, when it does, record() in one step.
    bool tryAcquire(std::string_view key, Clock::time_point now = Clock::now());

private:
    struct Window {
        Clock::time_point start;
        std::size_t count = 0;
    };
    Window& current(std::string_view key, Clock::time_point now);
    void dropExpired(Clock::time_point now);

    std::size_t limit_;
    std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

} // namespace ledgora
