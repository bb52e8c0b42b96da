#pragma once
#include "core/Launch.h"
#include "core/ReadState.h"
#include "core/net/NetworkReturn.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

// The reads of one screen reader (a count, a row's figure, a list, a ledger), numbered so that only
// the reply to the latest read is applied: a reply to an earlier read, or one that arrives after the
// reader has gone, is dropped. It keeps the reader's read state (ReadState): `state()`, the latest
// read's, and `shown()`, that of the last read that ended, whose outcome the reader shows. Every
// reader that re-reads on demand keeps one of these:
//     LatestRead reads_{[this] { emit stateChanged(); }};
//     reads_.start(this, Service::read(id), [this](Record r) { show(r); }, [this] { fail(); });
class LatestRead {
public:
    // `onStateChange`, when given, hears every change of state() or shown(), after the callbacks of
    // the read that caused it.
    explicit LatestRead(std::function<void()> onStateChange = {})
        : onStateChange_(std::move(onStateChange)) {}
    LatestRead(const LatestRead&) = delete;
    LatestRead& operator=(const LatestRead&) = delete;

    // Starts `request` as the latest read of `owner` (the reader holding this object) without
    // waiting for it. `onReply` gets the record and `onFailure` (when given) hears that the read
    // failed, each only while the read is still the latest and the owner lives. The failure itself
    // goes on to launch(), which writes it to the error log; `onReply` may throw to fail the read the
    // same way.
    template <typename T>
    void start(QObject* owner, QCoro::Task<T> request, std::function<void(T)> onReply,
               std::function<void()> onFailure = {}) {
        set(ReadState::Loading, shown_);
        launch(follow(owner, this, ++latest_, std::move(request), std::move(onReply), std::move(onFailure)));
    }

    // From now on, when the network comes back (NetworkReturn) while the latest read of `owner` has
    // failed, `again` reads once more: a screen showing the failure notice mends itself.
    void readAgainWhenNetworkReturns(QObject* owner, std::function<void()> again) {
        QObject::connect(NetworkReturn::instance(), &NetworkReturn::cameBack, owner, [this, again] {
            if (state_ == ReadState::Failed)
                again();
        });
    }

    // Drops the reads under way: their replies are not for what the reader shows now, which is
    // nothing yet.
    void dropAll() {
        ++latest_;
        set(ReadState::Loading, ReadState::Loading);
    }

    ReadState::State state() const { return state_; }
    ReadState::State shown() const { return shown_; }

private:
    void set(ReadState::State state, ReadState::State shown) {
        if (state == state_ && shown == shown_)
            return;
        state_ = state;
        shown_ = shown;
        if (onStateChange_)
            onStateChange_();
    }

    template <typename T>
    static QCoro::Task<void> follow(QPointer<QObject> owner, LatestRead* reads, quint64 ticket,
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
            if (reads->latest_ == ticket) {
                if (onFailure)
                    onFailure();
                reads->set(ReadState::Failed, ReadState::Failed);
            }
            throw;
        }
        if (reads->latest_ != ticket)
            co_return;
        try {
            onReply(std::move(*reply));
        } catch (...) {
            reads->set(ReadState::Failed, ReadState::Failed);
            throw;
        }
        reads->set(ReadState::Ready, ReadState::Ready);
    }

    std::function<void()> onStateChange_;
    quint64 latest_ = 0;
    ReadState::State state_ = ReadState::Loading;
    ReadState::State shown_ = ReadState::Loading;
};
