#pragma once
#include "LedgerEntries.h"
#include "LedgerViewModel.h"
#include "core/LatestRead.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

// One party's ledger as a ledger screen shows it: each reload() reads it once, and that one reply
// feeds the three totals and both columns, so they always agree. The reply to the latest reload
// wins; older replies are dropped.
//
// While a read is under way the columns wait (`state` Loading) and the totals keep their last figures;
// before the first reply they show "—". A failed read shows "—" for the totals and no entries
// (Failed): a failure is not shown as a ledger of zeros. A reply without totals shows 0, as the
// backend sent nothing to add up.
class LedgerReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LedgerViewModel* ledger READ ledger WRITE setLedger NOTIFY sourceChanged)
    Q_PROPERTY(QString partyId READ partyId WRITE setPartyId NOTIFY sourceChanged)
    Q_PROPERTY(ReadState::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString totalDebts READ totalDebts NOTIFY totalsChanged)
    Q_PROPERTY(QString totalRepayments READ totalRepayments NOTIFY totalsChanged)
    Q_PROPERTY(QString netDebt READ netDebt NOTIFY totalsChanged)
    Q_PROPERTY(LedgerEntries* debts READ debts CONSTANT)
    Q_PROPERTY(LedgerEntries* repayments READ repayments CONSTANT)

public:
    // Reads again by itself when the network comes back after a failed read.
    explicit LedgerReader(QObject* parent = nullptr);

    LedgerViewModel* ledger() const { return ledger_; }
    void setLedger(LedgerViewModel* ledger);
    QString partyId() const { return partyId_; }
    void setPartyId(const QString& partyId);

    ReadState::State state() const { return reads_.state(); }
    // The backend's figures as decimal integers, isolated for right-to-left text; "—" when there is
    // no figure to show.
    QString totalDebts() const { return figure(&Totals::debts); }
    QString totalRepayments() const { return figure(&Totals::repayments); }
    QString netDebt() const { return figure(&Totals::net); }
    LedgerEntries* debts() { return &debts_; }
    LedgerEntries* repayments() { return &repayments_; }

    Q_INVOKABLE void reload();
    // Reads again like reload(), and hands the reply the screen then shows to `use` (nullptr when
    // that read failed): what is made from it (a statement, a reminder) matches the screen.
    void reloadFor(std::function<void(const GetMoney*)> use);

signals:
    void sourceChanged();
    void stateChanged();
    void totalsChanged();

private:
    struct Totals {
        qint64 debts = 0;
        qint64 repayments = 0;
        qint64 net = 0;
        bool operator==(const Totals&) const = default;
    };
    void show(const GetMoney& ledger);
    void fail();
    // The totals of the read shown: none before the first reply and after a failure.
    void showTotals();
    QString figure(qint64 Totals::*member) const;

    QPointer<LedgerViewModel> ledger_;
    QString partyId_;
    Totals lastTotals_;
    std::optional<Totals> totals_;
    LedgerEntries debts_;
    LedgerEntries repayments_;
    LatestRead reads_{[this] {
        showTotals();
        emit stateChanged();
    }};
    // Waiting for the reply of the latest read.
    std::vector<std::function<void(const GetMoney*)>> waiting_;
};
