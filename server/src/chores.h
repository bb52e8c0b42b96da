#pragma once

#include "worker_pool.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <list>

namespace ledgora {

// Work the server repeats on a timer (writing the refusal counts, giving freed memory back to the
// system). The timers run on the I/O context until it stops, but a timer only hands its chore to
// `pool`: a chore that writes thousands of log lines or walks the whole heap never holds up a
// connection.
class Chores {
public:
    Chores(boost::asio::io_context& io, WorkerPool& pool);
    Chores(const Chores&) = delete;
    Chores& operator=(const Chores&) = delete;

    // Runs `chore` on the pool every `period`. A chore the pool cannot take now waits for the next turn.
    void every(std::chrono::milliseconds period, std::function<void()> chore);

private:
    struct Timer {
        boost::asio::steady_timer timer;
        std::chrono::milliseconds period;
        std::function<void()> chore;
    };
    void arm(Timer& timer);

    boost::asio::io_context& io_;
    WorkerPool& pool_;
    std::list<Timer> timers_;
};

} // namespace ledgora
