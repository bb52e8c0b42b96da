#include "PartyService.h"

#include "core/net/Backend.h"

// Every request here but the ledger read carries the user; the stored id is read at each call, so a
// logout or another login takes effect on the next request.
//
// The fields are built in a named local before the co_await: g++ 12 rejects a braced list of string
// literals inside a co_await expression ("array used as initializer").

template <typename Kind> QCoro::Task<GetAllCustomer> PartyService<Kind>::list() {
    backend::Fields query{{"id_user", backend::storedUserId()}};
    co_return GetAllCustomer::fromJson(
        co_await backend::get(client_.get(), Kind::path(party::kPaths.list), std::move(query)));
}

template <typename Kind>
QCoro::Task<AddCustomer> PartyService<Kind>::add(QString address, QString dateText, QString name,
                                                 QString phone) {
    backend::Fields form{{"name", name},
                         {"date_", dateText},
                         {"address", address},
                         {"phone", phone},
                         {"id_user", backend::storedUserId()}};
    co_return AddCustomer::fromJson(
        co_await backend::post(client_.get(), Kind::path(party::kPaths.add), std::move(form)));
}

template <typename Kind>
QCoro::Task<AddCustomer> PartyService<Kind>::edit(QString address, QString dateText, QString partyId,
                                                  QString name, QString phone) {
    backend::Fields form{
        {"name", name},   {"date_", dateText},     {"address", address},
        {"phone", phone}, {"id_custmer", partyId}, {"id_user", backend::storedUserId()},
    };
    co_return AddCustomer::fromJson(
        co_await backend::post(client_.get(), Kind::path(party::kPaths.edit), std::move(form)));
}

template <typename Kind>
QCoro::Task<typename PartyService<Kind>::DeletionReply> PartyService<Kind>::remove(QString partyId) {
    backend::Fields form{{"id_user", backend::storedUserId()}, {"id_custmer", partyId}};
    co_return DeletionReply::fromJson(
        co_await backend::post(client_.get(), Kind::path(party::kPaths.remove), std::move(form)));
}

template <typename Kind>
QCoro::Task<GetAllCustomer> PartyService<Kind>::search(QString searchText, QString searchField) {
    // The search names the user under "id", unlike the other party requests.
    backend::Fields query{{"id", backend::storedUserId()}, {"serch", searchField}, {"item", searchText}};
    co_return GetAllCustomer::fromJson(
        co_await backend::get(client_.get(), Kind::path(party::kPaths.search), std::move(query)));
}

template <typename Kind> QCoro::Task<GetMoney> PartyService<Kind>::ledger(QString partyId) {
    backend::Fields query{{"id_custmer", partyId}};
    co_return GetMoney::fromJson(
        co_await backend::get(client_.get(), Kind::path(party::kPaths.ledger), std::move(query)));
}

template class PartyService<party::Customers>;
template class PartyService<party::Suppliers>;
