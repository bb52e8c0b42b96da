#include "Launch.h"

#include "ErrorLog.h"

#include <exception>

namespace {

QCoro::Task<void> guarded(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        ErrorLog::write(QString::fromUtf8(e.what()));
    } catch (...) {
        ErrorLog::write(QStringLiteral("unknown error"));
    }
}

} // namespace

void launch(QCoro::Task<void>&& task) {
    // The returned task is dropped on purpose: QCoro keeps a started coroutine running after its
    // task object is gone, and guarded() owns the operation until it ends.
    guarded(std::move(task));
}
