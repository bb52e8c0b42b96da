#include "PartyCountReader.h"

#include "parties/PartyOps.h"

void PartyCountReader::setKind(Kind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    emit kindChanged();
}

QString PartyCountReader::text() const {
    return failed_ ? QStringLiteral("—") : QString::number(count_);
}

void PartyCountReader::reload() {
    if (state_ != State::Loading) {
        state_ = State::Loading;
        emit changed();
    }
    const PartyOps& ops = kind_ == Kind::Customers ? party::customers() : party::suppliers();
    reads_.start<GetAllCustomer>(
        this, ops.list(),
        [this](GetAllCustomer res) {
            settle(State::Ready, res.data ? static_cast<int>(res.data->size()) : 0);
        },
        [this] { settle(State::Failed, count_); });
}

void PartyCountReader::settle(State state, int count) {
    state_ = state;
    count_ = count;
    failed_ = state == State::Failed;
    emit changed();
}
