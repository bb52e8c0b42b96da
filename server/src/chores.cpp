/*
 * Hands chores to the pool on timers that arm themselves again after a turn.
 */
#include "chores.h"

namespace ledgora {

Chores::Chores(boost::asio::io_context& io, WorkerPool& pool)
    : io_(io)
    , pool_(pool) {}

void Chores::every(std::chrono::milliseconds period, std::function<void()> chore) {
    // A list never moves its elements, so arm can keep a reference.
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

} // namespace ledgora
