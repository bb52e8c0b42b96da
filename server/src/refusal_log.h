#pragma once

#include <string_view>

namespace ledgora {

enum class RefusalReason { wrongPassword, limit, busy };

// Notes a refused login. The log gets one line per client address and minute with the counts,
// not one line per refusal, so a password-guessing flood cannot fill the disk. Only counts (it runs
// on the I/O threads); it never writes.
void refusedLogin(std::string_view address, RefusalReason reason);
// Writes the counts gathered so far, up to 10,001 lines (called once a minute away from the I/O
// threads, and at the end).
void flushRefusedLogins();

} // namespace ledgora
