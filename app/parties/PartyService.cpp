#include "PartyService.h"

#include "Config/DeleteCustomer.h"
#include "Config/DeleteSupp.h"
#include "core/net/Backend.h"

// Every request here but the ledger read carries the user; the stored id is read at each call, so a
// logout or another login takes effect on the next request.
//
// The fields are built in a named local before the co_await: g++ 12 rejects a braced list of string
// literals inside a co_await expression ("array used as initializer").

QCoro::Task<GetAllCustomer> PartyService::list(const party::Kind& kind) {
    backend::Fields query{{"id_user", backend::storedUserId()}};
    co_return GetAllCustomer::fromJson(
        co_await backend::get(clients_.get(&kind), kind.paths.list, std::move(query)));
}

QCoro::Task<AddCustomer> PartyService::add(const party::Kind& kind, QString address, QString dateText,
                                           QString name, QString phone) {
    backend::Fields form{{"name", name},
                         {"date_", dateText},
                         {"address", address},
                         {"phone", phone},
                         {"id_user", backend::storedUserId()}};
    co_return AddCustomer::fromJson(
        co_await backend::post(clients_.get(&kind), kind.paths.add, std::move(form)));
}

QCoro::Task<AddCustomer> PartyService::edit(const party::Kind& kind, QString address, QString dateText,
                                            QString partyId, QString name, QString phone) {
    backend::Fields form{
        {"name", name},   {"date_", dateText},     {"address", address},
        {"phone", phone}, {"id_custmer", partyId}, {"id_user", backend::storedUserId()},
    };
    co_return AddCustomer::fromJson(
        co_await backend::post(clients_.get(&kind), kind.paths.edit, std::move(form)));
}

QCoro::Task<std::optional<DeletionFlag>> PartyService::remove(const party::Kind& kind, QString partyId) {
    backend::Fields form{{"id_user", backend::storedUserId()}, {"id_custmer", partyId}};
    const backend::ReplyDocument reply =
        co_await backend::post(clients_.get(&kind), kind.paths.remove, std::move(form));
    if (kind.deletionOutcomeIn == party::DeletionOutcomeIn::Data)
        co_return DeleteCustomer::fromJson(reply).data;
    co_return DeleteSupp::fromJson(reply).stat;
}

QCoro::Task<GetAllCustomer> PartyService::search(const party::Kind& kind, QString searchText,
                                                 QString searchField) {
    // The search names the user under "id", unlike the other party requests.
    backend::Fields query{{"id", backend::storedUserId()}, {"serch", searchField}, {"item", searchText}};
    co_return GetAllCustomer::fromJson(
        co_await backend::get(clients_.get(&kind), kind.paths.search, std::move(query)));
}

QCoro::Task<GetMoney> PartyService::ledger(const party::Kind& kind, QString partyId) {
    backend::Fields query{{"id_custmer", partyId}};
    co_return GetMoney::fromJson(
        co_await backend::get(clients_.get(&kind), kind.paths.ledger, std::move(query)));
}
