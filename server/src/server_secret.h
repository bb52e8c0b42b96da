#pragma once

#include <filesystem>
#include <string>

namespace ledgora {

// The server's secret key (32 random bytes), kept in `file` (mode 0600) and made on first use.
// Servers that share one database must share this file too.
std::string loadOrCreateSecret(const std::filesystem::path& file);

} // namespace ledgora
