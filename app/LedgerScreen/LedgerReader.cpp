#include "LedgerReader.h"

#include "BidiText.h"
#include "core/Launch.h"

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
    const quint64 request = ++latest_;
    setState(State::Loading);
    launch(read(this, request));
}

QCoro::Task<void> LedgerReader::read(QPointer<LedgerReader> self, quint64 request) {
    try {
        const GetMoney ledger = co_await whileAlive(self.data(), self->ledger_->read(self->partyId_));
        if (request == self->latest_)
            self->show(ledger);
    } catch (...) {
        if (self && request == self->latest_)
            self->fail();
        throw; // to launch(), which logs it
    }
}

void LedgerReader::show(const GetMoney& ledger) {
    Totals totals;
    if (ledger.total) {
        totals.debts = ledger.total->total_mon.value_or(0);
        totals.repayments = ledger.total->reimbursement.value_or(0);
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
    setTotals(totals);
    setState(State::Ready);
}

void LedgerReader::fail() {
    debts_.clear();
    repayments_.clear();
    setTotals(std::nullopt);
    setState(State::Failed);
}

void LedgerReader::setState(State state) {
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged();
}

void LedgerReader::setTotals(std::optional<Totals> totals) {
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
