#pragma once
#include "shell/Routes.h"

// Customers and suppliers are handled by the same code; all that differs between the two kinds of
// party is one value of party::Kind, kCustomers or kSuppliers: the path of every request, where a
// deletion reply keeps its outcome, the ledger's route, and what the screens, dialogs and entry sheets
// show. The services take it as their first argument; the view models Customer and Debt name
// kCustomers, Suppliers and DebtSupp kSuppliers, and the shared screens reach it through their view
// model. The kinds live for the run, so a reference to one stays valid across every await.
namespace party {

// The path of each request of one kind.
struct Paths {
    const char* list;
    const char* add;
    const char* edit;
    const char* remove;
    const char* search;
    const char* ledger;
    const char* addDebt;
    const char* addRepayment;
    const char* deleteDebt;
    const char* deleteRepayment;
};

// The member of a deletion reply that holds "delet_user".
enum class DeletionOutcomeIn { Data, Stat };

// What the screens show of one kind: lists, sheets, search pages, their dialogs, the ledger. Texts are
// used exactly as written, spaces included; sizes are design units.
struct Display {
    const char* title;                // app bar of the list screen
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

struct Kind {
    Paths paths;
    DeletionOutcomeIn deletionOutcomeIn;
    Route::Name ledgerRoute; // the row action "اداره الديون" pushes it with the party id
    Display display;
};

inline constexpr Kind kCustomers{
    .paths = {.list = "/api/getAllcus",
              .add = "/api/addcust",
              .edit = "/api/edit_cus",
              .remove = "/api/delet_cus",
              .search = "/api/serch_Customer",
              .ledger = "/api/getcus_mon",
              .addDebt = "/api/cust_mon",
              .addRepayment = "/api/cus_reimbursement",
              .deleteDebt = "/api/delet_cus_mon",
              .deleteRepayment = "/api/delet_cus_mony_reimbursement"},
    .deletionOutcomeIn = DeletionOutcomeIn::Data, // DeleteCustomer
    .ledgerRoute = Route::Debt,
    .display = {.title = "العملاء",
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
                .entryButtonSize = 24},
};

inline constexpr Kind kSuppliers{
    .paths = {.list = "/api/getAllmor",
              .add = "/api/addmord",
              .edit = "/api/edit_mord",
              .remove = "/api/delet_mord",
              .search = "/api/serch_Mored",
              .ledger = "/api/getmor_mon",
              .addDebt = "/api/mord_mon",
              .addRepayment = "/api/mord_reimbursement",
              .deleteDebt = "/api/delet_mord_mon",
              .deleteRepayment = "/api/delet_mord_mony_reimbursement"},
    .deletionOutcomeIn = DeletionOutcomeIn::Stat, // DeleteSupp
    .ledgerRoute = Route::SuppDebt,
    .display = {.title = "الموردين",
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
                .entryButtonSize = 20},
};

// Designated initialisers leave a forgotten member empty without a word: every kind has every path.
constexpr bool hasEveryPath(const Kind& kind) {
    const Paths& p = kind.paths;
    for (const char* path : {p.list, p.add, p.edit, p.remove, p.search, p.ledger, p.addDebt, p.addRepayment,
                             p.deleteDebt, p.deleteRepayment})
        if (!path)
            return false;
    return true;
}
static_assert(hasEveryPath(kCustomers) && hasEveryPath(kSuppliers), "a kind of party lacks a path");

} // namespace party
