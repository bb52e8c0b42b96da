#pragma once

#include "worker_pool.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>

namespace ledgora {

// Work the server repeats on a timer (writing the refusal counts, giving freed memory back to the
// system) or when asked (giving back what TLS handshakes freed). The timers run on the I/O context
// until it stops, but a timer or an ask only hands its chore to `pool`: a chore that writes
// thousands of log lines or walks the whole heap never holds up a connection.
class Chores {
public:
    Chores(boost::asio::io_context& io, WorkerPool& pool);
    Chores(const Chores&) = delete;
    Chores& operator=(const Chores&) = delete;

    // Runs `chore` on the pool every `period`. A chore the pool cannot take now waits for the next turn.
    void every(std::chrono::milliseconds period, std::function<void()> chore);

    // Returns what asks for `chore`, callable from any thread while this object lives, and cheap:
    // the chore runs on the pool at once when it has not run for `gap`; the asks that come sooner
    // are all answered by one run when the gap has passed. A flood of asks thus costs one run per
    // gap, and the last ask of a burst is answered within a gap, not at the next turn of a timer.
    std::function<void()> whenAsked(std::chrono::milliseconds gap, std::function<void()> chore);

private:
    struct Timer {
        boost::asio::steady_timer timer;
        std::chrono::milliseconds period;
        std::function<void()> chore;
    };
    void arm(Timer& timer);

    struct OnDemand {
        OnDemand(boost::asio::io_context& io, WorkerPool& pool, std::chrono::milliseconds gap,
                 std::function<void()> chore);
        void ask();
        void run(); // with `mutex` held

        WorkerPool& pool;
        std::chrono::milliseconds gap;
        std::function<void()> chore;
        std::mutex mutex;
        boost::asio::steady_timer timer;            // the run at the gap's end, under `mutex`
        std::chrono::steady_clock::time_point last; // of the latest run, under `mutex`
        std::atomic<bool> deferred{false};          // a run at the gap's end is on its way
    };

    boost::asio::io_context& io_;
    WorkerPool& pool_;
    std::list<Timer> timers_;
    std::list<OnDemand> onDemand_;
};

} // namespace ledgora
