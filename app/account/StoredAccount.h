#pragma once
#include "Config/AccountRecord.h"

#include <optional>
#include <vector>

// The account an accepted login, registration or reset code names becomes the logged-in user: its
// id, then its name, each written through to the preferences before the caller moves on.
namespace stored_account {

// Throws DecodeError (naming `request`) when the reply carries no account record; nothing is written
// then. Throws StorageError when the preferences could not take the id or the name: the caller must
// not go on as if the user were logged in. An absent id or name is stored as the empty text.
void write(const std::optional<std::vector<AccountRecord>>& data, const char* request);

} // namespace stored_account
