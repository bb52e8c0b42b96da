#pragma once
#include "parties/LedgerEntryService.h"

namespace suppliers {

// A supplier's debts and repayments under the names the ledger screen uses. Include it by its folder
// ("Suppliers/DebtSuppliser/DebtSevrice.h"): the customers' class has the same file and class name.
class DebtSevrice : public LedgerEntryService<party::Suppliers> {
public:
    static constexpr auto& addDebtSuppApi = recordDebt;
    static constexpr auto& addPaySuppApi = recordRepayment;
    static constexpr auto& deleteDebtSupp = removeDebt;
    static constexpr auto& deletePaySupp = removeRepayment;
};

} // namespace suppliers
