// The server's timed chores run on their own pool, never on an I/O thread.

#include "chores.h"
#include "support/wait.h"

#include <boost/asio/post.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ledgora {
namespace {

using namespace std::chrono_literals;

// A chore held inside its run (a flush of thousands of refusal lines stuck on a full disk) leaves the
// I/O thread free to serve.
TEST(ChoresTest, AHeldChoreLeavesTheIoThreadFree) {
    boost::asio::io_context io;
    WorkerPool pool("test-chores", 1, 4);
    Chores chores(io, pool);
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;
    chores.every(1ms, [&] {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    std::thread ioThread([&] { io.run(); });
    const auto hasStarted = [&] {
        std::lock_guard lock(mutex);
        return started;
    };
    ASSERT_TRUE(test::waitUntil(hasStarted));

    std::atomic<bool> served{false};
    boost::asio::post(io, [&] { served = true; });
    EXPECT_TRUE(test::waitUntil([&] { return served.load(); }, 5s))
        << "the I/O thread ran on while the chore was held";

    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    io.stop();
    ioThread.join();
    pool.stop();
}

} // namespace
} // namespace ledgora
