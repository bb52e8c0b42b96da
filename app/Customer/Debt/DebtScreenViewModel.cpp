/*
 * Describes the customer ledger as one table of requests, pairing the ledger read from
 * CustomerService with the add and delete calls of DebtSevrice.
 */
#include "DebtScreenViewModel.h"

#include "Customer/CustomerService.h"
#include "Customer/Debt/DebtSevrice.h"

const LedgerKind& Debt::kind() const {
    using customers::DebtSevrice;
    // Static because a reference to it is returned; it is built once, on the first call.
    static const LedgerKind customers{
        .read = CustomerService::getMoneyCustomer,
        .addDebt = DebtSevrice::addDebtApi,
        .addPay = DebtSevrice::addPayApi,
        .deleteDebt = DebtSevrice::deleteDebt,
        .deletePay = DebtSevrice::deletePay,
        .sheet = party::kEntrySheetSizes<party::Customers>,
    };
    return customers;
}
