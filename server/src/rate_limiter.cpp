/*
 * Counts events per key in windows that start with the key's first event. The public methods take
 * the mutex and then reach the count through current(), which expects it to be held.
 */
#include "rate_limiter.h"

namespace ledgora {

namespace {
constexpr std::size_t pruneThreshold = 10'000;
}

RateLimiter::Window& RateLimiter::current(std::string_view key, Clock::time_point now) {
    // Reaching the threshold starts a sweep of ended windows; windows still running stay.
    if (windows_.size() >= pruneThreshold)
        dropExpired(now);
    auto [it, inserted] = windows_.try_emplace(std::string(key), Window{now, 0});
    // With a 60 second window, an event at 59 seconds still counts in it and one at 60 starts
    // again from zero.
    if (!inserted && now - it->second.start >= window_)
        it->second = Window{now, 0};
    return it->second;
}

void RateLimiter::dropExpired(Clock::time_point now) {
    std::erase_if(windows_, [&](const auto& entry) { return now - entry.second.start >= window_; });
}

bool RateLimiter::allows(std::string_view key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    return current(key, now).count < limit_;
}

void RateLimiter::record(std::string_view key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    ++current(key, now).count;
}

bool RateLimiter::tryAcquire(std::string_view key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Window& window = current(key, now);
    if (window.count >= limit_)
        return false;
    ++window.count;
    return true;
}

} // namespace ledgora
