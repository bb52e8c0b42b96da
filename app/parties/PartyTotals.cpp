/*
 * Fetches one party's ledger and turns its net figure into the row's text: reload() stores the
 * figure, and the callback given to reads_ rebuilds the text from it and the read state.
 */
#include "PartyTotals.h"

#include "PartyService.h"
#include "core/BidiText.h"

void PartyTotals::setParty(PartyViewModel* party) {
    if (party == party_)
        return;
    party_ = party;
    emit partyChanged();
}

void PartyTotals::setPartyId(const QString& partyId) {
    if (partyId == partyId_)
        return;
    partyId_ = partyId;
    reads_.dropAll(); // a reply for the previous party is not this row's any more
    emit partyChanged();
}

void PartyTotals::reload() {
    if (!party_ || partyId_.isEmpty())
        return;
    reads_.start<GetMoney>(this, PartyService::ledger(party_->kind(), partyId_), [this](GetMoney res) {
        netDebt_ = res.total ? res.total->the_difference.value_or(0) : 0;
    });
}

void PartyTotals::showRead() {
    QString text;
    switch (reads_.shown()) {
    case ReadState::Loading: // nothing read yet
        break;
    case ReadState::Ready:
        text = bidi::isolate(QString::number(netDebt_));
        break;
    case ReadState::Failed:
        text = QStringLiteral("—");
        break;
    }
    // The read state can change without changing the text, so textChanged() is emitted only for a
    // real difference.
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}
