/*
 * Turns each ledger change into one form post and decodes the reply. The public operations are
 * plain functions that choose a path and, for additions, the key of the amount field; the
 * coroutines record and remove build the form, await the post and parse the answer. Nothing is
 * caught here, so a failure reaches whoever awaits the task.
 */
#include "LedgerEntryService.h"

#include "core/net/Backend.h"

// Fields are built in named locals before the co_await (see PartyService.cpp).

template <typename Kind>
QCoro::Task<AddDebt> LedgerEntryService<Kind>::recordDebt(QString details, QString partyId, QString amount) {
    return record(Kind::path(party::kPaths.addDebt), "mone_cunt", std::move(details), std::move(partyId),
                  std::move(amount));
}

template <typename Kind>
QCoro::Task<AddDebt> LedgerEntryService<Kind>::recordRepayment(QString details, QString partyId,
                                                               QString amount) {
    // Besides the path, the amount's key is all that sets a repayment's form apart from a debt's.
    return record(Kind::path(party::kPaths.addRepayment), "mone_proses", std::move(details),
                  std::move(partyId), std::move(amount));
}

template <typename Kind>
QCoro::Task<DeleteDebt> LedgerEntryService<Kind>::removeDebt(QString partyId, QString entryId) {
    return remove(Kind::path(party::kPaths.deleteDebt), std::move(partyId), std::move(entryId));
}

template <typename Kind>
QCoro::Task<DeleteDebt> LedgerEntryService<Kind>::removeRepayment(QString partyId, QString entryId) {
    return remove(Kind::path(party::kPaths.deleteRepayment), std::move(partyId), std::move(entryId));
}

// The path is a bare pointer, not copied here: pass text that outlives the task, as a literal
// does.
template <typename Kind>
QCoro::Task<AddDebt> LedgerEntryService<Kind>::record(const char* path, const char* amountKey,
                                                      QString details, QString partyId, QString amount) {
    // Read at each call: the entry belongs to whoever is logged in now.
    backend::Fields form{{"detels", details},
                         {amountKey, amount},
                         {"id_custmer", partyId},
                         {"id_user", backend::storedUserId()}};
    // The reply document is a temporary that lives to the end of this statement, so fromJson reads
    // it in time.
    co_return AddDebt::fromJson(co_await backend::post(client_.get(), path, std::move(form)));
}

template <typename Kind>
QCoro::Task<DeleteDebt> LedgerEntryService<Kind>::remove(const char* path, QString partyId, QString entryId) {
    // The deletions name the entry and its party only, not the user.
    backend::Fields form{{"id_m", entryId}, {"id_custmer", partyId}};
    co_return DeleteDebt::fromJson(co_await backend::post(client_.get(), path, std::move(form)));
}

// The member bodies are visible only in this file: a further kind needs its own line here, or its
// calls fail to link.
template class LedgerEntryService<party::Customers>;
template class LedgerEntryService<party::Suppliers>;
