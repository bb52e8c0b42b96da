/*
 * Turns the first record of a reply into the stored login, and throws when there is none or a
 * write fails.
 */
#include "StoredAccount.h"

#include "core/Preferences.h"
#include "core/net/BackendError.h"

#include <string>

namespace stored_account {

void write(const std::optional<std::vector<AccountRecord>>& data, const char* request) {
    if (!data || data->empty())
        throw DecodeError(std::string(request) + ": accepted without an account record");
    const AccountRecord& account = data->front();
    // The id goes first and || stops at a failure: a failed id leaves the name untouched, while a
    // failed name leaves the new id already stored.
    if (!Preferences::writeText(Preferences::kUserId,
                                account.id ? QString::number(*account.id) : QString()) ||
        !Preferences::writeText(Preferences::kUserName, account.name.value_or(QString())))
        throw StorageError(std::string(request) + ": the account could not be stored");
}

} // namespace stored_account
