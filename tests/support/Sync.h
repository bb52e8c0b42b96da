#pragma once
#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

// Runs a task to its end on a local event loop and hands back its value or rethrows its error.
// (QCoro 0.8's waitFor never returns when the awaited task throws.)
template <typename T> T runSync(QCoro::Task<T> task) {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto body = [&](QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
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
    return std::move(*value);
}

inline void runSync(QCoro::Task<void> task) {
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto body = [&](QCoro::Task<void> t) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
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
}
