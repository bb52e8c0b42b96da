/*
 * Makes and checks argon2id password hashes through libsodium, with both operations drawing on one
 * shared set of slots that bounds the memory in use at once.
 */
#include "password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace ledgora {

namespace {

class SlotGuard {
public:
    explicit SlotGuard(std::counting_semaphore<64>& slots)
        : slots_(slots) {
        // Blocks until a slot is free; the destructor gives it back even when hashing throws.
        slots_.acquire();
    }
    ~SlotGuard() { slots_.release(); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

private:
    std::counting_semaphore<64>& slots_;
};

static_assert(PasswordCost{}.memoryBytes == crypto_pwhash_MEMLIMIT_INTERACTIVE &&
              PasswordCost{}.passes == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(PasswordCost::kLeastMemory >= crypto_pwhash_MEMLIMIT_MIN && crypto_pwhash_OPSLIMIT_MIN <= 1);

} // namespace

// The semaphore accepts a count from 0 to 64, and with 0 every hash would wait forever.
PasswordHasher::PasswordHasher(PasswordCost cost, int concurrentHashes)
    : cost_(cost)
    , slots_(concurrentHashes) {
    // A repeated sodium_init returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium failed to initialise");
}

std::string PasswordHasher::hash(std::string_view password) {
    SlotGuard slot(slots_);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.passes, cost_.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) {
    SlotGuard slot(slots_);
    // Cost and salt are read from the stored string, so cost_ plays no part here.
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

} // namespace ledgora
