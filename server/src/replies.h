#pragma once

#include "accounts.h"
#include "ledger.h"
#include "parties.h"
#include "party_kind.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON bodies the client decodes, one function per reply shape.
namespace ledgora::replies {

std::string login(const std::optional<Account>& account);
std::string registration(const Accounts::Registration& result);
std::string resetCodeRequest(Accounts::CodeRequestOutcome outcome);
// The code check and the new-password request share one shape, flag "resetepass".
std::string resetStep(const std::optional<Account>& account);
std::string update(int newestRelease);

std::string partyList(const std::vector<Party>& parties);
std::string partySave(const Parties::SaveResult& result);
std::string partyStorageFailure();
std::string partyDeletion(const PartyKind& kind, bool deleted);

// The ledger reply, written while `entries` hands the entries over (debts first, then repayments),
// so that making it holds one entry at a time besides the reply. Throws TotalsOutOfRange.
using EntrySource = std::function<void(const std::function<void(const Entry&)>&)>;
std::string ledger(const EntrySource& entries);
std::string entryAdded(const std::optional<Entry>& entry);
std::string entryDeleted(const std::optional<Entry>& entry);

std::string message(std::string_view text);

} // namespace ledgora::replies
