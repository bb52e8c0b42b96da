#pragma once

#include <string_view>

namespace ledgora {

enum class RefusalReason { wrongPassword, limit, busy };

// Notes a refused login. The log gets one line per client address and minute with the counts,
// not one line per refusal, so a password-guessing flood cannot fill the disk.
void refusedLogin(std::string_view address, RefusalReason reason);
// Writes the counts gathered so far (called once a minute and at the end).
void flushRefusedLogins();

} // namespace ledgora
