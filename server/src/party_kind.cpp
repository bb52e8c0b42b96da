/*
 * Fills in the two constant descriptions that let one set of handlers serve both kinds of party.
 * buildRoutes walks partyKinds and registers the party and ledger routes for each; the handlers
 * keep references to these objects, which works because they live as long as the program.
 */
#include "party_kind.h"

namespace ledgora {

const PartyKind customers{
    .name = "customers",
    .storedKind = "customer",
    .listPath = "/api/getAllcus",
    .addPath = "/api/addcust",
    .editPath = "/api/edit_cus",
    .deletePath = "/api/delet_cus",
    .searchPath = "/api/serch_Customer",
    .ledgerPath = "/api/getcus_mon",
    .addDebtPath = "/api/cust_mon",
    .addRepaymentPath = "/api/cus_reimbursement",
    .deleteDebtPath = "/api/delet_cus_mon",
    .deleteRepaymentPath = "/api/delet_cus_mony_reimbursement",
    .deletionFlag = DeletionFlagPlace::dataObject,
};

const PartyKind suppliers{
    .name = "suppliers",
    .storedKind = "supplier",
    .listPath = "/api/getAllmor",
    .addPath = "/api/addmord",
    .editPath = "/api/edit_mord",
    .deletePath = "/api/delet_mord",
    .searchPath = "/api/serch_Mored",
    .ledgerPath = "/api/getmor_mon",
    .addDebtPath = "/api/mord_mon",
    .addRepaymentPath = "/api/mord_reimbursement",
    .deleteDebtPath = "/api/delet_mord_mon",
    .deleteRepaymentPath = "/api/delet_mord_mony_reimbursement",
    .deletionFlag = DeletionFlagPlace::statObject,
};

// A kind gets routes only when it is listed here, and its paths must differ from the other's.
const std::array<const PartyKind*, 2> partyKinds{&customers, &suppliers};

} // namespace ledgora
