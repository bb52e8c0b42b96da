#pragma once
#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>
#include <type_traits>

// Runs a task to its end on a local event loop and hands back its value or rethrows its error.
// (QCoro 0.8's waitFor never returns when the awaited task throws.)
template <typename T> T runSync(QCoro::Task<T> task) {
    using Slot = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;
    Slot value{};
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto body = [&](QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(t);
            else
                value.emplace(co_await std::move(t));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = body(std::move(task));
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

// Runs an operation to its end; true when it ended with an error (which launch() would log).
inline bool failed(QCoro::Task<void> task) {
    try {
        runSync(std::move(task));
        return false;
    } catch (const std::exception&) {
        return true;
    }
}
