#pragma once
#include "Config/DeleteCustomer.h"
#include "Config/DeleteSupp.h"

// Customers and suppliers are handled by the same code; what differs between the two kinds of party
// is gathered here. Both kinds name the party under "id_custmer" and share the list, add/edit and
// ledger records, so only the paths and the deletion reply differ.
namespace party {

// One request's path for each kind.
struct PathPair {
    const char* customers;
    const char* suppliers;
};

// Side by side, so a path added for one kind cannot be forgotten for the other.
struct PathTable {
    PathPair list, add, edit, remove, search, ledger, addDebt, addRepayment, deleteDebt, deleteRepayment;
};

inline constexpr PathTable kPaths{
    .list = {"/api/getAllcus", "/api/getAllmor"},
    .add = {"/api/addcust", "/api/addmord"},
    .edit = {"/api/edit_cus", "/api/edit_mord"},
    .remove = {"/api/delet_cus", "/api/delet_mord"},
    .search = {"/api/serch_Customer", "/api/serch_Mored"},
    .ledger = {"/api/getcus_mon", "/api/getmor_mon"},
    .addDebt = {"/api/cust_mon", "/api/mord_mon"},
    .addRepayment = {"/api/cus_reimbursement", "/api/mord_reimbursement"},
    .deleteDebt = {"/api/delet_cus_mon", "/api/delet_mord_mon"},
    .deleteRepayment = {"/api/delet_cus_mony_reimbursement", "/api/delet_mord_mony_reimbursement"},
};

// The descriptors: which column of the table, and where the deletion reply keeps "delet_user".
struct Customers {
    static constexpr const char* path(PathPair pair) { return pair.customers; }
    using DeletionReply = DeleteCustomer; // inside "data", an object
};

struct Suppliers {
    static constexpr const char* path(PathPair pair) { return pair.suppliers; }
    using DeletionReply = DeleteSupp; // inside "stat"
};

// --- Ledger screens -------------------------------------------------------------------------------
// The one difference between a customer's and a supplier's ledger screen beyond its requests: the
// entry sheet's text sizes, in design units.
struct EntrySheetSizes {
    double input;  // the typed text of both inputs
    double button; // the sheet button's label
};

template <typename Kind> inline constexpr EntrySheetSizes kEntrySheetSizes{};
template <> inline constexpr EntrySheetSizes kEntrySheetSizes<Customers>{.input = 18, .button = 24};
template <> inline constexpr EntrySheetSizes kEntrySheetSizes<Suppliers>{.input = 20, .button = 20};
// --- end of ledger screens ---------------------------------------------------------------------------

} // namespace party
