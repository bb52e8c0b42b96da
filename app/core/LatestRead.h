#pragma once
#include "core/Launch.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

// The reads of one screen reader (a count, a row's figure, a list, a ledger), numbered so that only
// the reply to the latest read is applied: a reply to an earlier read, or one that arrives after the
// reader has gone, is dropped. Every reader that re-reads on demand keeps one of these:
//     reads_.start(this, Service::read(id), [this](Record r) { show(r); }, [this] { fail(); });
class LatestRead {
public:
    // Starts `request` as the latest read of `owner` (the reader holding this object) without
    // waiting for it. `onReply` gets the record and `onFailure` (when given) hears that the read
    // failed, each only while the read is still the latest and the owner lives. The failure itself
    // goes on to launch(), which writes it to the error log; either callback may throw to fail the
    // read the same way.
    template <typename T>
    void start(QObject* owner, QCoro::Task<T> request, std::function<void(T)> onReply,
               std::function<void()> onFailure = {}) {
        launch(follow(owner, this, ++latest_, std::move(request), std::move(onReply), std::move(onFailure)));
    }

    // Drops the reads under way: their replies are not for what the reader shows now.
    void dropAll() { ++latest_; }

private:
    template <typename T>
    static QCoro::Task<void> follow(QPointer<QObject> owner, const LatestRead* reads, quint64 ticket,
                                    QCoro::Task<T> request, std::function<void(T)> onReply,
                                    std::function<void()> onFailure) {
        std::optional<T> reply;
        try {
            // `reads` lives inside the owner: it is only looked at once whileAlive() has seen the
            // owner alive.
            reply.emplace(co_await whileAlive(owner, std::move(request)));
        } catch (const OwnerGone&) {
            throw;
        } catch (...) {
            if (reads->latest_ == ticket && onFailure)
                onFailure();
            throw;
        }
        if (reads->latest_ == ticket)
            onReply(std::move(*reply));
    }

    quint64 latest_ = 0;
};
