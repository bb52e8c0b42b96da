#pragma once
#include "Config/AddCustomer.h"
#include "Config/GetAllCustomer.h"
#include "Config/GetMoney.h"
#include "core/net/Clients.h"
#include "parties/PartyKind.h"

#include <QCoroTask>

// The party requests of one kind of party: list, add, edit, delete, search, and the read of one
// party's ledger. CustomerService and SuppliersService give these their established names. Every
// operation sends through the kind's one shared client, yields its decoded reply or throws.
template <typename Kind> class PartyService {
public:
    using DeletionReply = typename Kind::DeletionReply;

    static QCoro::Task<GetAllCustomer> list();
    // dateText: the moment of the request as timestamp::now() writes it.
    static QCoro::Task<AddCustomer> add(QString address, QString dateText, QString name, QString phone);
    static QCoro::Task<AddCustomer> edit(QString address, QString dateText, QString partyId, QString name,
                                         QString phone);
    static QCoro::Task<DeletionReply> remove(QString partyId);
    // searchField: "phone" or "name", as the search page decides from the text.
    static QCoro::Task<GetAllCustomer> search(QString searchText, QString searchField);
    static QCoro::Task<GetMoney> ledger(QString partyId);

private:
    static inline backend::SharedClient client_;
};

extern template class PartyService<party::Customers>;
extern template class PartyService<party::Suppliers>;
