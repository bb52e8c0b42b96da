#pragma once

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace ledgora {

// A fixed set of threads serving a bounded queue of tasks. Slow work (database statements,
// password hashing) runs here, away from the threads that serve the network.
class WorkerPool {
public:
    WorkerPool(std::string name, std::size_t threads, std::size_t queueLimit);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a task; false when the queue is full or the pool has stopped.
    bool trySubmit(std::function<void()> task);
    // Lets running tasks finish, drops the queued ones and joins the threads.
    void stop();

    std::size_t queued() const;

private:
    void serve();

    std::string name_;
    std::size_t queueLimit_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    bool stopped_ = false;
    std::vector<std::thread> threads_;
};

// Thrown by runOn() when the pool's queue is full: the work was not started.
class PoolBusy : public std::runtime_error {
public:
    PoolBusy()
        : std::runtime_error("worker queue full") {}
};

// Runs `work` on `pool` and resumes the awaiting coroutine on its own executor with the result
// (or the exception `work` threw). Throws PoolBusy at once when the pool's queue is full.
template <typename F> boost::asio::awaitable<std::invoke_result_t<F>> runOn(WorkerPool& pool, F work) {
    using Result = std::invoke_result_t<F>;
    using Signature = void(std::exception_ptr, std::optional<Result>);
    std::optional<Result> result =
        co_await boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&, Signature>(
            [&pool](auto handler, F task) {
                using Handler = decltype(handler);
                struct State {
                    Handler handler;
                    F task;
                    boost::asio::executor_work_guard<boost::asio::associated_executor_t<Handler>> guard;
                };
                auto executor = boost::asio::get_associated_executor(handler);
                auto state = std::make_shared<State>(
                    State{std::move(handler), std::move(task), boost::asio::make_work_guard(executor)});
                const bool queued = pool.trySubmit([state] {
                    std::exception_ptr error;
                    std::optional<Result> value;
                    try {
                        value.emplace(state->task());
                    } catch (...) {
                        error = std::current_exception();
                    }
                    auto target = state->guard.get_executor();
                    boost::asio::post(target, [state, error, value = std::move(value)]() mutable {
                        std::move(state->handler)(error, std::move(value));
                    });
                });
                if (!queued) {
                    auto target = state->guard.get_executor();
                    boost::asio::post(target, [state]() mutable {
                        std::move(state->handler)(std::make_exception_ptr(PoolBusy()),
                                                  std::optional<Result>());
                    });
                }
            },
            boost::asio::use_awaitable, std::move(work));
    co_return std::move(*result);
}

} // namespace ledgora
