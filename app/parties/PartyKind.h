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

// ---- What the screens show per kind: lists, sheets, search pages, their dialogs, the ledger --------

// Texts are used exactly as written, spaces included; sizes are design units.
struct Display {
    const char* title;                // app bar of the list screen
    const char* ledgerRoute;          // the row action "اداره الديون" pushes it with the party id
    const char* compactAdd;           // the full-width add button of the compact list
    double compactAddSize;            //
    const char* debtLabel;            // before the net debt on a compact card
    bool desktopListBusyWhileLoading; // false: the previous rows stay until the new reply

    // The add and edit sheets.
    const char* nameLabel;
    const char* phoneLabel;
    const char* addAddressLabel;
    const char* editAddressLabel;
    const char* addButton;
    const char* editButton;

    // Dialog texts and the twins' differences in how they show them.
    const char* added;
    const char* addNotSaved;
    const char* editNotSaved;
    bool editMessageInTitle;       // else: empty title line, the message as content
    bool deleteFailedOnDarkButton; // the error after a refused deletion
    bool announceBeforeDeleteFlag; // else: only a deletion that happened is announced

    // The ledger's entry sheet: the typed text of both inputs and the sheet button's label.
    double entryInputSize;
    double entryButtonSize;
};

inline constexpr Display kCustomerDisplay{
    .title = "العملاء",
    .ledgerRoute = "debt",
    .compactAdd = "اضافه عميل",
    .compactAddSize = 18,
    .debtLabel = " صافي الدين : ",
    .desktopListBusyWhileLoading = true,
    .nameLabel = "اسم العميل",
    .phoneLabel = "رقم العميل",
    .addAddressLabel = " عنوان العميل",
    .editAddressLabel = "عنوان العميل",
    .addButton = "اضـافـه الـعـمـيـل",
    .editButton = "تحديث بيانات الـعـمـيـل",
    .added = "تم اضافه العميل بنجاح",
    .addNotSaved = "حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخر",
    .editNotSaved = "حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخري",
    .editMessageInTitle = false,
    .deleteFailedOnDarkButton = false,
    .announceBeforeDeleteFlag = false,
    .entryInputSize = 18,
    .entryButtonSize = 24,
};

inline constexpr Display kSupplierDisplay{
    .title = "الموردين",
    .ledgerRoute = "Suppdebt",
    .compactAdd = "اضافه مورد",
    .compactAddSize = 20,
    .debtLabel = "الدين : ",
    .desktopListBusyWhileLoading = false,
    .nameLabel = "اسم المورد",
    .phoneLabel = "رقم المورد",
    .addAddressLabel = " عنوان المورد",
    .editAddressLabel = "عنوان المورد",
    .addButton = "اضـافـه مورد",
    .editButton = "تحديث بيانات المورد",
    .added = "تم اضافه المورد بنجاح",
    .addNotSaved = "حدث خطأ ,تأكد من اتصال الانترنت وحاول مره اخري",
    .editNotSaved = "حدث خطأ ,تأكد من اتصال الانترنت وحاول مره اخري",
    .editMessageInTitle = true,
    .deleteFailedOnDarkButton = true,
    .announceBeforeDeleteFlag = true,
    .entryInputSize = 20,
    .entryButtonSize = 20,
};

template <typename Kind> constexpr const Display& display();
template <> constexpr const Display& display<Customers>() {
    return kCustomerDisplay;
}
template <> constexpr const Display& display<Suppliers>() {
    return kSupplierDisplay;
}

} // namespace party
