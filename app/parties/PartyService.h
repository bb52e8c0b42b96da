#pragma once
#include "Config/AddCustomer.h"
#include "Config/DeletionFlag.h"
#include "Config/GetAllCustomer.h"
#include "Config/GetMoney.h"
#include "core/net/Clients.h"
#include "parties/PartyKind.h"

#include <QCoroTask>

#include <optional>

// The party requests: list, add, edit, delete, search, and the read of one party's ledger, each for
// the kind of party it is given (party::kCustomers, party::kSuppliers). Every operation sends through
// the kind's one shared client, yields its decoded reply or throws.
class PartyService {
public:
    static QCoro::Task<GetAllCustomer> list(const party::Kind& kind);
    // dateText: the moment of the request as timestamp::now() writes it.
    static QCoro::Task<AddCustomer> add(const party::Kind& kind, QString address, QString dateText,
                                        QString name, QString phone);
    static QCoro::Task<AddCustomer> edit(const party::Kind& kind, QString address, QString dateText,
                                         QString partyId, QString name, QString phone);
    // Yields the member of the reply that holds "delet_user" (DeleteCustomer's "data", DeleteSupp's
    // "stat"), absent when the reply has none.
    static QCoro::Task<std::optional<DeletionFlag>> remove(const party::Kind& kind, QString partyId);
    // searchField: "phone" or "name", as the search page decides from the text.
    static QCoro::Task<GetAllCustomer> search(const party::Kind& kind, QString searchText,
                                              QString searchField);
    static QCoro::Task<GetMoney> ledger(const party::Kind& kind, QString partyId);

private:
    static inline backend::SharedClients clients_;
};
