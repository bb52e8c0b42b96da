#pragma once

#include <array>
#include <string_view>

namespace ledgora {

// Where a party deletion reply carries its "delet_user" flag.
enum class DeletionFlagPlace {
    dataObject, // {"data":{"delet_user":...}}
    statObject, // {"stat":{"delet_user":...}}
};

// Everything in which customers and suppliers differ. The rest of the server is written once
// and handed one of these.
struct PartyKind {
    std::string_view name;       // for logs: "customers", "suppliers"
    std::string_view storedKind; // the value of parties.kind
    std::string_view listPath;
    std::string_view addPath;
    std::string_view editPath;
    std::string_view deletePath;
    std::string_view searchPath;
    std::string_view ledgerPath;
    std::string_view addDebtPath;
    std::string_view addRepaymentPath;
    std::string_view deleteDebtPath;
    std::string_view deleteRepaymentPath;
    DeletionFlagPlace deletionFlag;
};

extern const PartyKind customers;
extern const PartyKind suppliers;
extern const std::array<const PartyKind*, 2> partyKinds;

} // namespace ledgora
