#include "PartyCountReader.h"

#include "Customer/CustomerService.h"
#include "Suppliers/SuppliersService.h"
#include "core/Launch.h"

void PartyCountReader::setKind(Kind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    emit kindChanged();
}

QString PartyCountReader::text() const {
    return state_ == State::Failed ? QStringLiteral("—") : QString::number(count_);
}

void PartyCountReader::reload() {
    const quint64 request = ++latest_;
    if (state_ != State::Loading) {
        state_ = State::Loading;
        emit changed();
    }
    launch(read(this, request));
}

QCoro::Task<void> PartyCountReader::read(QPointer<PartyCountReader> self, quint64 request) {
    const bool customers = self->kind_ == Kind::Customers;
    try {
        GetAllCustomer res;
        if (customers)
            res = co_await CustomerService::getAllCustomer();
        else
            res = co_await SuppliersService::getAllSupliser();
        if (self)
            self->settle(request, State::Ready, res.data ? static_cast<int>(res.data->size()) : 0);
    } catch (...) {
        if (self)
            self->settle(request, State::Failed, self->count_);
        throw; // to launch(), which logs it
    }
}

void PartyCountReader::settle(quint64 request, State state, int count) {
    if (request != latest_)
        return;
    state_ = state;
    count_ = count;
    emit changed();
}
