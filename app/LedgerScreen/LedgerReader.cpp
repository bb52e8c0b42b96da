/*
 * Reads one party's ledger and turns the reply into totals, two columns of entries and answers for
 * waiting callers. A reply that counts goes to show(), a failure to fail(). show() only parks the
 * figures in lastTotals_; showTotals(), run when reads_ reports a change, publishes them. Setting
 * the ledger or the party announces sourceChanged() but reads nothing.
 */
#include "LedgerReader.h"

#include "core/BidiText.h"
#include "parties/PartyService.h"

#include <utility>

LedgerReader::LedgerReader(QObject* parent)
    : QObject(parent) {
    reads_.readAgainWhenNetworkReturns(this, [this] { reload(); });
}

void LedgerReader::setLedger(LedgerViewModel* ledger) {
    if (ledger == ledger_)
        return;
    ledger_ = ledger;
    emit sourceChanged();
}

void LedgerReader::setPartyId(const QString& partyId) {
    if (partyId == partyId_)
        return;
    partyId_ = partyId;
    emit sourceChanged();
}

void LedgerReader::reload() {
    if (!ledger_)
        return;
    reads_.start<GetMoney>(
        this, PartyService::ledger(ledger_->kind(), partyId_), [this](GetMoney ledger) { show(ledger); },
        [this] { fail(); });
}

void LedgerReader::reloadFor(std::function<void(const GetMoney*)> use) {
    if (!ledger_)
        return;
    // Queued before the read starts. If a later reload overtakes this one, the callback stays in
    // the list and gets the later reply. Without a ledger it is dropped uncalled.
    waiting_.push_back(std::move(use));
    reload();
}

void LedgerReader::show(const GetMoney& ledger) {
    Totals totals;
    if (ledger.total) {
        totals.debts = ledger.total->total_mon.value_or(0);
        totals.repayments = ledger.total->reimbursement.value_or(0);
        // Taken from the reply, not computed: debts of 500 and repayments of 200 without
        // the_difference give a net of 0.
        totals.net = ledger.total->the_difference.value_or(0);
    }
    // A reply without "money" or "reimbursement" has no entries in that column.
    if (ledger.money)
        debts_.setDebts(*ledger.money);
    else
        debts_.clear();
    if (ledger.reimbursement)
        repayments_.setRepayments(*ledger.reimbursement);
    else
        repayments_.clear();
    lastTotals_ = totals;
    // The list is emptied first, so a callback that asks for another read joins the next round.
    // The pointer is valid only during the call.
    for (const auto& use : std::exchange(waiting_, {}))
        use(&ledger);
}

void LedgerReader::fail() {
    debts_.clear();
    repayments_.clear();
    for (const auto& use : std::exchange(waiting_, {}))
        use(nullptr);
}

void LedgerReader::showTotals() {
    const std::optional<Totals> totals =
        reads_.shown() == ReadState::Ready ? std::optional(lastTotals_) : std::nullopt;
    if (totals == totals_)
        return;
    totals_ = totals;
    emit totalsChanged();
}

QString LedgerReader::figure(qint64 Totals::*member) const {
    if (!totals_)
        return QStringLiteral("—");
    return bidi::isolate(QString::number((*totals_).*member));
}
