/*
 * Connects the shared ledger screen to suppliers through one table of service functions and sheet
 * sizes, filled in at the first call.
 */
#include "DebtSuppScreenViewModel.h"

#include "Suppliers/DebtSuppliser/DebtSevrice.h"
#include "Suppliers/SuppliersService.h"

const LedgerKind& DebtSupp::kind() const {
    using suppliers::DebtSevrice;
    // Static because callers get a reference, which must stay valid after the call returns.
    static const LedgerKind suppliers{
        .read = SuppliersService::getMoneySupliser,
        .addDebt = DebtSevrice::addDebtSuppApi,
        .addPay = DebtSevrice::addPaySuppApi,
        .deleteDebt = DebtSevrice::deleteDebtSupp,
        .deletePay = DebtSevrice::deletePaySupp,
        .sheet = party::kEntrySheetSizes<party::Suppliers>,
    };
    return suppliers;
}
