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
    return failed_ ? QStringLiteral("—") : QString::number(count_);
}

void PartyCountReader::reload() {
    const quint64 request = ++latest_;
    if (state_ != State::Loading) {
        state_ = State::Loading;
        emit changed();
    }
    launch(read(request));
}

QCoro::Task<void> PartyCountReader::read(quint64 request) {
    // A named task: g++ 12 destroys a task chosen by ?: inside a co_await expression twice.
    QCoro::Task<GetAllCustomer> list =
        kind_ == Kind::Customers ? CustomerService::getAllCustomer() : SuppliersService::getAllSupliser();
    GetAllCustomer res;
    try {
        res = co_await whileAlive(this, std::move(list));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        settle(request, State::Failed, count_);
        throw; // to launch(), which logs it
    }
    settle(request, State::Ready, res.data ? static_cast<int>(res.data->size()) : 0);
}

void PartyCountReader::settle(quint64 request, State state, int count) {
    if (request != latest_)
        return;
    state_ = state;
    count_ = count;
    failed_ = state == State::Failed;
    emit changed();
}
