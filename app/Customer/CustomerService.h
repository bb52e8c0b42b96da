#pragma once
#include "parties/PartyService.h"

// The customer requests under the names the screens use; the work is PartyService's.
class CustomerService : public PartyService<party::Customers> {
public:
    static constexpr auto& getAllCustomer = list;
    static constexpr auto& addCustomer = add;
    static constexpr auto& editCustomer = edit;
    static constexpr auto& deleteCustomer = remove;
    static constexpr auto& searchCustomer = search;
    static constexpr auto& getMoneyCustomer = ledger;
};
