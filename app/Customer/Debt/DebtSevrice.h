#pragma once
#include "parties/LedgerEntryService.h"

namespace customers {

// A customer's debts and repayments under the names the ledger screen uses. Include it by its folder
// ("Customer/Debt/DebtSevrice.h"): the suppliers' class has the same file and class name.
class DebtSevrice : public LedgerEntryService<party::Customers> {
public:
    static constexpr auto& addDebtApi = recordDebt;
    static constexpr auto& addPayApi = recordRepayment;
    static constexpr auto& deleteDebt = removeDebt;
    static constexpr auto& deletePay = removeRepayment;
};

} // namespace customers
