#include "Launch.h"

#include "ErrorLog.h"

namespace {

QCoro::Task<void> guarded(QCoro::Task<void> task, std::function<void(const std::exception&)> onFailure) {
    try {
        co_await std::move(task);
    } catch (const OwnerGone&) {
    } catch (const std::exception& e) {
        ErrorLog::write(QString::fromUtf8(e.what()));
        if (onFailure)
            onFailure(e);
    } catch (...) {
        ErrorLog::write(QStringLiteral("unknown error"));
    }
}

} // namespace

void logFailureOfGoneOwner(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OwnerGone&) {
    } catch (const std::exception& e) {
        ErrorLog::write(QString::fromUtf8(e.what()));
    } catch (...) {
        ErrorLog::write(QStringLiteral("unknown error"));
    }
}

void launch(QCoro::Task<void>&& task, std::function<void(const std::exception&)> onFailure) {
    // The returned task is dropped on purpose: QCoro keeps a started coroutine running after its
    // task object is gone, and guarded() owns the operation until it ends.
    guarded(std::move(task), std::move(onFailure));
}
