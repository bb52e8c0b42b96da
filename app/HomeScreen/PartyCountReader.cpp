/*
 * Counts the parties of one kind by the length of the list the backend returns, while LatestRead
 * keeps the state of the read.
 */
#include "PartyCountReader.h"

#include "parties/PartyService.h"

PartyCountReader::PartyCountReader(QObject* parent)
    : QObject(parent) {
    reads_.readAgainWhenNetworkReturns(this, [this] { reload(); });
}

// Setting a party starts no read: the old count stays until reload() is called.
void PartyCountReader::setParty(PartyViewModel* party) {
    if (party == party_)
        return;
    party_ = party;
    emit partyChanged();
}

QString PartyCountReader::text() const {
    return reads_.shown() == ReadState::Failed ? QStringLiteral("—") : QString::number(count_);
}

void PartyCountReader::reload() {
    if (!party_)
        return;
    reads_.start<GetAllCustomer>(this, PartyService::list(party_->kind()), [this](GetAllCustomer res) {
        count_ = res.data ? static_cast<int>(res.data->size()) : 0;
    });
}
