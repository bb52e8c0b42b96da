#include "PartyTotals.h"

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
    setText({});
    emit partyChanged();
}

QString PartyTotals::figure(qint64 netDebt) {
    // A left-to-right mark on each side: the sign resolves left to right with the digits, so the
    // figure reads "-150" after an Arabic label too. Marks rather than isolates (U+2066..U+2069):
    // Qt 6.4's QTextLayout lays isolates out as if they were not there.
    return QChar(0x200E) + QString::number(netDebt) + QChar(0x200E);
}

void PartyTotals::reload() {
    if (!party_ || partyId_.isEmpty())
        return;
    reads_.start<GetMoney>(
        this, party_->ops().ledger(partyId_),
        [this](GetMoney res) { setText(figure(res.total ? res.total->the_difference.value_or(0) : 0)); },
        [this] { setText(QStringLiteral("—")); });
}

void PartyTotals::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}
