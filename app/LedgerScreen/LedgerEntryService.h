#pragma once
#include "Config/AddDebt.h"
#include "Config/DeleteDebt.h"
#include "core/net/Clients.h"
#include "parties/PartyKind.h"

#include <QCoroTask>

// Recording and deleting single debts and repayments in the ledger of one party, for the kind of party
// it is given. Every operation sends through the kind's one shared client (not the one of
// PartyService), yields its decoded reply or throws.
class LedgerEntryService {
public:
    // details and amount go out exactly as typed: the amount is text, not a number.
    static QCoro::Task<AddDebt> recordDebt(const party::Kind& kind, QString details, QString partyId,
                                           QString amount);
    static QCoro::Task<AddDebt> recordRepayment(const party::Kind& kind, QString details, QString partyId,
                                                QString amount);
    static QCoro::Task<DeleteDebt> removeDebt(const party::Kind& kind, QString partyId, QString entryId);
    static QCoro::Task<DeleteDebt> removeRepayment(const party::Kind& kind, QString partyId, QString entryId);

private:
    static QCoro::Task<AddDebt> record(const party::Kind& kind, const char* path, const char* amountKey,
                                       QString details, QString partyId, QString amount);
    static QCoro::Task<DeleteDebt> remove(const party::Kind& kind, const char* path, QString partyId,
                                          QString entryId);

    static inline backend::SharedClients clients_;
};
