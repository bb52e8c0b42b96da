/*
 * Drives the limiter with hand-made time points instead of the real clock, so window limits are
 * checked without sleeping.
 */
#include "rate_limiter.h"

#include <gtest/gtest.h>

namespace ledgora {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, LimitsEachKeyWithinItsWindow) {
    RateLimiter limiter(3, 60s);
    const auto start = RateLimiter::Clock::time_point{} + 1000s;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.tryAcquire("a", start + 1s * i));
    // Attempts at 0, 1 and 2 seconds used up the limit of 3, so a fourth is refused until 60
    // seconds after the first.
    EXPECT_FALSE(limiter.tryAcquire("a", start + 10s));
    EXPECT_FALSE(limiter.allows("a", start + 59s));
    EXPECT_TRUE(limiter.tryAcquire("b", start + 10s)) << "keys are counted apart";
    EXPECT_TRUE(limiter.tryAcquire("a", start + 60s)) << "a new window starts afresh";
}

TEST(RateLimiterTest, AllowsDoesNotCountButRecordDoes) {
    RateLimiter limiter(2, 60s);
    const auto now = RateLimiter::Clock::time_point{} + 1000s;
    // Five checks against a limit of 2 would fail on the third if allows() counted.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(limiter.allows("k", now));
    limiter.record("k", now);
    limiter.record("k", now);
    EXPECT_FALSE(limiter.allows("k", now));
}

} // namespace
} // namespace ledgora
