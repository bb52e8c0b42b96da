#pragma once
#include "Config/AddDebt.h"
#include "Config/DeleteDebt.h"
#include "core/net/Clients.h"
#include "parties/PartyKind.h"

#include <QCoroTask>

// Recording and deleting single debts and repayments in the ledger of one party of one kind. The two
// DebtSevrice classes give these their established names. Every operation sends through the kind's
// one shared client (not the one of its PartyService), yields its decoded reply or throws.
template <typename Kind> class LedgerEntryService {
public:
    // details and amount go out exactly as typed: the amount is text, not a number.
    static QCoro::Task<AddDebt> recordDebt(QString details, QString partyId, QString amount);
    static QCoro::Task<AddDebt> recordRepayment(QString details, QString partyId, QString amount);
    static QCoro::Task<DeleteDebt> removeDebt(QString partyId, QString entryId);
    static QCoro::Task<DeleteDebt> removeRepayment(QString partyId, QString entryId);

private:
    static QCoro::Task<AddDebt> record(const char* path, const char* amountKey, QString details,
                                       QString partyId, QString amount);
    static QCoro::Task<DeleteDebt> remove(const char* path, QString partyId, QString entryId);

    static inline backend::SharedClient client_;
};

extern template class LedgerEntryService<party::Customers>;
extern template class LedgerEntryService<party::Suppliers>;
