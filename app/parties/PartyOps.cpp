/*
 * Builds one table of function pointers per kind, so that shared code picks a kind at run time
 * while the services stay templates. Deletion goes through an adapter, because the two reply types
 * keep the flag in different members.
 */
#include "PartyOps.h"

#include "AdHelper/AdHelper.h"
#include "parties/LedgerEntryService.h"
#include "parties/PartyService.h"

namespace {

// The holder of "delet_user": "data" for customers, "stat" for suppliers.
const std::optional<DeletionFlag>& holder(const DeleteCustomer& reply) {
    return reply.data;
}
const std::optional<DeletionFlag>& holder(const DeleteSupp& reply) {
    return reply.stat;
}

template <typename Kind> QCoro::Task<std::optional<DeletionFlag>> deletionFlag(QString partyId) {
    const auto reply = co_await PartyService<Kind>::remove(partyId);
    // The flag is copied into the result before the local reply goes.
    co_return holder(reply);
}

template <typename Kind> PartyOps opsOf(QString (*first)(), QString (*second)()) {
    using S = PartyService<Kind>;
    using L = LedgerEntryService<Kind>;
    // Initialised by position: the order must match PartyOps, and swapping entries of equal
    // signature, such as recordDebt and recordRepayment, would still compile.
    return {party::display<Kind>(),
            &S::list,
            &S::add,
            &S::edit,
            &deletionFlag<Kind>,
            &S::search,
            &S::ledger,
            &L::recordDebt,
            &L::recordRepayment,
            &L::removeDebt,
            &L::removeRepayment,
            first,
            second};
}

} // namespace

namespace party {

const PartyOps& customers() {
    // Built on the first call and kept until exit, so the reference may be stored.
    static const PartyOps ops =
        opsOf<Customers>(&AdHelper::customerResultsUnit, &AdHelper::customerSuggestionsUnit);
    return ops;
}

const PartyOps& suppliers() {
    static const PartyOps ops = opsOf<Suppliers>(&AdHelper::sharedUnit, &AdHelper::supplierSuggestionsUnit);
    return ops;
}

} // namespace party
