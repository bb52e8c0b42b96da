#pragma once

#include <cstddef>
#include <semaphore>
#include <string>
#include <string_view>

namespace ledgora {

// What one new argon2id hash costs. The defaults are libsodium's interactive cost; a stored hash
// names its own cost, so changing these never locks out an account hashed before.
struct PasswordCost {
    static constexpr std::size_t kLeastMemory = 8 * 1024; // argon2id's own floor
    std::size_t memoryBytes = std::size_t{64} * 1024 * 1024;
    unsigned passes = 2;
};

// argon2id password hashes (libsodium's string form).
// At the default cost each hash takes 64 MiB of memory, so only a few run at once; the others wait.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost = {}, int concurrentHashes = 2);

    std::string hash(std::string_view password);
    bool verify(const std::string& storedHash, std::string_view password);

private:
    PasswordCost cost_;
    std::counting_semaphore<64> slots_;
};

} // namespace ledgora
