#include "StoredAccount.h"

#include "core/Preferences.h"
#include "core/net/BackendError.h"

#include <string>

namespace stored_account {

void write(const std::optional<std::vector<AccountRecord>>& data, const char* request) {
    if (!data || data->empty())
        throw DecodeError(std::string(request) + ": accepted without an account record");
    const AccountRecord& account = data->front();
    Preferences::writeText(Preferences::kUserId, account.id ? QString::number(*account.id) : QString());
    Preferences::writeText(Preferences::kUserName, account.name.value_or(QString()));
}

} // namespace stored_account
