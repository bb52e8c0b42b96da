/*
 * Records and deletes debts and repayments by posting form fields to the backend. The four public
 * calls choose the path, and for a recording also the amount's field name, then hand over to
 * record() or remove(), which post through the client looked up for the party kind and decode the
 * reply.
 */
#include "LedgerEntryService.h"

#include "core/net/Backend.h"

// Fields are built in named locals before the co_await (see PartyService.cpp).

QCoro::Task<AddDebt> LedgerEntryService::recordDebt(const party::Kind& kind, QString details, QString partyId,
                                                    QString amount) {
    // Debts and repayments differ in path and amount key: an amount of "150" goes out as mone_cunt
    // here and as mone_proses for a repayment.
    return record(kind, kind.paths.addDebt, "mone_cunt", std::move(details), std::move(partyId),
                  std::move(amount));
}

QCoro::Task<AddDebt> LedgerEntryService::recordRepayment(const party::Kind& kind, QString details,
                                                         QString partyId, QString amount) {
    return record(kind, kind.paths.addRepayment, "mone_proses", std::move(details), std::move(partyId),
                  std::move(amount));
}

QCoro::Task<DeleteDebt> LedgerEntryService::removeDebt(const party::Kind& kind, QString partyId,
                                                       QString entryId) {
    // This is not a coroutine itself: it returns the task of remove(), whose by-value strings live
    // in that coroutine's frame across the wait.
    return remove(kind, kind.paths.deleteDebt, std::move(partyId), std::move(entryId));
}

QCoro::Task<DeleteDebt> LedgerEntryService::removeRepayment(const party::Kind& kind, QString partyId,
                                                            QString entryId) {
    return remove(kind, kind.paths.deleteRepayment, std::move(partyId), std::move(entryId));
}

QCoro::Task<AddDebt> LedgerEntryService::record(const party::Kind& kind, const char* path,
                                                const char* amountKey, QString details, QString partyId,
                                                QString amount) {
    // Read at each call: the entry belongs to whoever is logged in now.
    backend::Fields form{{"detels", details},
                         {amountKey, amount},
                         {"id_custmer", partyId},
                         {"id_user", backend::storedUserId()}};
    co_return AddDebt::fromJson(co_await backend::post(clients_.get(&kind), path, std::move(form)));
}

QCoro::Task<DeleteDebt> LedgerEntryService::remove(const party::Kind& kind, const char* path, QString partyId,
                                                   QString entryId) {
    // The deletions name the entry and its party only, not the user.
    backend::Fields form{{"id_m", entryId}, {"id_custmer", partyId}};
    // The reply is decoded only once the post has delivered it; an exception from either step
    // reaches whoever awaits the task.
    co_return DeleteDebt::fromJson(co_await backend::post(clients_.get(&kind), path, std::move(form)));
}
