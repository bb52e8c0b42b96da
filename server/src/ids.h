#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ledgora {

// Largest id the server hands out, exclusive: ids stay exact in any JSON reader.
inline constexpr std::int64_t idLimit = std::int64_t{1} << 53;

// A uniformly random id in [1, 2^53).
std::int64_t randomId();

// Reads an id sent by the client: decimal ASCII digits only, value in [1, 2^53).
// Anything else (blank, sign, spaces, letters, too large) names no record.
std::optional<std::int64_t> parseId(std::string_view text);

} // namespace ledgora
