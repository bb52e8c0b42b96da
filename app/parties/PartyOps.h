#pragma once
#include "Config/AddCustomer.h"
#include "Config/AddDebt.h"
#include "Config/DeleteDebt.h"
#include "Config/DeletionFlag.h"
#include "Config/GetAllCustomer.h"
#include "Config/GetMoney.h"
#include "parties/PartyKind.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// One kind of party as the shared screens and view models use it at run time: its texts and its
// requests. Built from the compile-time descriptors, one table per kind.
struct PartyOps {
    const party::Display& display;
    QCoro::Task<GetAllCustomer> (*list)();
    QCoro::Task<AddCustomer> (*add)(QString address, QString dateText, QString name, QString phone);
    QCoro::Task<AddCustomer> (*edit)(QString address, QString dateText, QString partyId, QString name,
                                     QString phone);
    // Deletes and yields the member holding "delet_user" ("data" for customers, "stat" for
    // suppliers), absent when the reply has none.
    QCoro::Task<std::optional<DeletionFlag>> (*remove)(QString partyId);
    QCoro::Task<GetAllCustomer> (*search)(QString searchText, QString searchField);
    QCoro::Task<GetMoney> (*ledger)(QString partyId);
    // One party's ledger entries: details and amount go out exactly as typed.
    QCoro::Task<AddDebt> (*recordDebt)(QString details, QString partyId, QString amount);
    QCoro::Task<AddDebt> (*recordRepayment)(QString details, QString partyId, QString amount);
    QCoro::Task<DeleteDebt> (*removeDebt)(QString partyId, QString entryId);
    QCoro::Task<DeleteDebt> (*removeRepayment)(QString partyId, QString entryId);
    // The ad units of the list screen's first and second banner.
    QString (*firstBannerUnit)();
    QString (*secondBannerUnit)();
};

namespace party {
const PartyOps& customers();
const PartyOps& suppliers();
} // namespace party
