// The server's timed chores run on their own pool, never on an I/O thread.

#include "chores.h"
#include "support/wait.h"

#include <boost/asio/executor_work_guard.hpp>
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

// A chore run when asked (a trim after TLS handshakes): a flood of asks costs one run per gap, and
// the asks that the gap held back are answered, so the last of a burst is not left waiting for the
// long timer.
class AskedChoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ioThread_ = std::thread([this] { io_.run(); });
    }
    void TearDown() override {
        work_.reset();
        io_.stop();
        ioThread_.join();
        pool_.stop();
    }

    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_ =
        boost::asio::make_work_guard(io_);
    WorkerPool pool_{"test-chores", 1, 256};
    Chores chores_{io_, pool_};
    std::atomic<int> runs_{0};
    std::thread ioThread_;
};

TEST_F(AskedChoreTest, RunsAtOnceThenHoldsTheAsksOfTheGapBack) {
    const auto ask = chores_.whenAsked(std::chrono::hours(1), [this] { ++runs_; });
    ask();
    ASSERT_TRUE(test::waitUntil([&] { return runs_.load() == 1; })) << "the first ask did not run it";

    for (int i = 0; i < 100; ++i)
        ask();
    // The pool serves in order: once this has run, any run those asks had queued has run too.
    std::atomic<bool> drained{false};
    ASSERT_TRUE(pool_.trySubmit([&] { drained = true; }));
    ASSERT_TRUE(test::waitUntil([&] { return drained.load(); }));
    EXPECT_EQ(runs_.load(), 1) << "asks within the gap ran it again before the gap had passed";
}

TEST_F(AskedChoreTest, AnswersTheAsksOfTheGapOnceItHasPassed) {
    const auto ask = chores_.whenAsked(20ms, [this] { ++runs_; });
    ask();
    ASSERT_TRUE(test::waitUntil([&] { return runs_.load() == 1; }));
    ask();
    ask();
    EXPECT_TRUE(test::waitUntil([&] { return runs_.load() >= 2; }, 5s))
        << "the asks that came within the gap were dropped";
}

} // namespace
} // namespace ledgora
