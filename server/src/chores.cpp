/*
 * Hands chores to the worker pool, on a repeating timer or on request with a minimum gap between
 * runs. A repeating timer re-arms itself from its own handler until a wait ends in an error. A
 * request that comes too soon after the last run sets a flag and arms one timer.
 */
#include "chores.h"

namespace ledgora {

Chores::Chores(boost::asio::io_context& io, WorkerPool& pool)
    : io_(io)
    , pool_(pool) {}

void Chores::every(std::chrono::milliseconds period, std::function<void()> chore) {
    // The handler keeps a reference to this element; std::list never moves its elements as it
    // grows.
    arm(timers_.emplace_back(Timer{boost::asio::steady_timer(io_), period, std::move(chore)}));
}

void Chores::arm(Timer& timer) {
    timer.timer.expires_after(timer.period);
    timer.timer.async_wait([this, &timer](boost::system::error_code error) {
        if (error)
            return;
        pool_.trySubmit(timer.chore);
        arm(timer);
    });
}

std::function<void()> Chores::whenAsked(std::chrono::milliseconds gap, std::function<void()> chore) {
    OnDemand& entry = onDemand_.emplace_back(io_, pool_, gap, std::move(chore));
    return [&entry] { entry.ask(); };
}

Chores::OnDemand::OnDemand(boost::asio::io_context& io, WorkerPool& workers, std::chrono::milliseconds g,
                           std::function<void()> c)
    : pool(workers)
    , gap(g)
    , chore(std::move(c))
    , timer(io)
    , last(std::chrono::steady_clock::now() - g) {}

void Chores::OnDemand::ask() {
    // Asks that come while a run is deferred are answered by it: they need not take the lock.
    if (deferred.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(mutex);
    if (deferred.load(std::memory_order_relaxed))
        return;
    // With a gap of 10 s and a run at second 100, an ask at 103 defers one run to 110.
    const auto due = last + gap;
    if (std::chrono::steady_clock::now() >= due)
        return run();
    deferred.store(true, std::memory_order_release);
    timer.expires_at(due);
    timer.async_wait([this](boost::system::error_code error) {
        if (error)
            return;
        std::lock_guard lock(mutex);
        // Cleared before the run, so an ask arriving meanwhile waits for the mutex and defers a
        // new run.
        deferred.store(false, std::memory_order_release);
        run();
    });
}

void Chores::OnDemand::run() {
    last = std::chrono::steady_clock::now();
    pool.trySubmit(chore); // a full queue drops this run; the next ask makes another
}

} // namespace ledgora
