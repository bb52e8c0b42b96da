#pragma once
#include "parties/PartyService.h"

// The supplier requests under the names the screens use; the work is PartyService's.
class SuppliersService : public PartyService<party::Suppliers> {
public:
    static constexpr auto& getAllSupliser = list;
    static constexpr auto& addSuppliser = add;
    static constexpr auto& editSuppliser = edit;
    static constexpr auto& deleteSuppliser = remove;
    static constexpr auto& searchSpp = search;
    static constexpr auto& getMoneySupliser = ledger;
};
