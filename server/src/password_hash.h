#pragma once

#include <semaphore>
#include <string>
#include <string_view>

namespace ledgora {

// argon2id password hashes (libsodium's string form, interactive cost).
// Each hash takes about 64 MiB of memory, so only a few run at once; the others wait.
class PasswordHasher {
public:
    explicit PasswordHasher(int concurrentHashes = 2);

    std::string hash(std::string_view password);
    bool verify(const std::string& storedHash, std::string_view password);

private:
    std::counting_semaphore<64> slots_;
};

} // namespace ledgora
