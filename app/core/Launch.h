#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

// Starts an operation without waiting for it. Whatever it throws ends the operation and goes to the
// error log; this is the one place where errors are caught. `onFailure`, when given, is told of the
// error after it was logged (a user's action shows its dialog this way, see shell/UserAction.h).
void launch(QCoro::Task<void>&& task, std::function<void(const std::exception&)> onFailure = {});

// Ends an operation whose owner has gone while it waited. launch() lets it pass without a log entry:
// nothing failed, there is only no one left to act for.
class OwnerGone : public std::exception {
public:
    const char* what() const noexcept override { return "the owner of the operation is gone"; }
};

// Writes the error `failure` to the error log: the awaited task of an operation whose owner has gone
// failed, and the OwnerGone that ends the operation would hide it.
void logFailureOfGoneOwner(std::exception_ptr failure);

// Awaits `task` on behalf of `owner` (a view model, a screen's reader, any QObject whose members the
// operation touches after the await). The caller resumes only while the owner lives; when it has gone
// meanwhile, the caller's operation ends with OwnerGone, so no code after the await ever runs on a
// destroyed object (a failure of the task itself still goes to the error log). Every co_await of a
// member coroutine goes through it:
//     const LoginRes res = co_await whileAlive(this, LoginServise::loginApi(email, password));
template <typename T> QCoro::Task<T> whileAlive(QPointer<QObject> owner, QCoro::Task<T> task) {
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            value.emplace(true);
        } else {
            value.emplace(co_await std::move(task));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!owner) {
        if (failure)
            logFailureOfGoneOwner(failure);
        throw OwnerGone();
    }
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*value);
}
