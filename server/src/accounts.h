#pragma once

#include "mailer.h"
#include "password_hash.h"
#include "rate_limiter.h"
#include "storage/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledgora {

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string email; // as registered
};

// Limits on guessing; windows of 15 minutes.
struct AccountLimits {
    std::size_t failedLoginsPerEmail = 10;
    std::size_t failedLoginsPerAddress = 50;
    std::size_t codeRequestsPerEmail = 5;
    std::size_t codeRequestsPerAddress = 20;
    std::size_t codeChecksPerAddress = 30;
};

// Registration, login and the three steps of a password reset.
class Accounts {
public:
    static constexpr std::int64_t resetCodeLifetimeSeconds = 15 * 60;
    static constexpr int resetCodeTries = 5;

    Accounts(storage::Database& database, PasswordHasher& hasher, Mailer& mailer, AccountLimits limits = {});

    enum class RegisterOutcome { created, emailTaken, refused };
    struct Registration {
        RegisterOutcome outcome;
        std::optional<Account> account;
    };
    // An empty e-mail or password is refused. E-mails are compared without regard to case.
    Registration registerAccount(std::string_view email, std::string_view name, std::string_view password);

    std::optional<Account> login(std::string_view email, std::string_view password, std::string_view address);

    enum class CodeRequestOutcome { sent, unknownEmail, refused };
    // Replaces any earlier code of the account with a new 4-digit code and sends it.
    CodeRequestOutcome sendResetCode(std::string_view email, std::string_view address);

    // A right code opens a 15-minute window in which setNewPassword() accepts the account's id.
    std::optional<Account> checkResetCode(std::string_view email, std::string_view code,
                                          std::string_view address);

    std::optional<Account> setNewPassword(std::string_view accountId, std::string_view password);

private:
    struct StoredAccount {
        Account account;
        std::string passwordHash;
    };
    std::optional<StoredAccount> findByEmail(storage::Connection& connection, std::string_view email);

    storage::Database& database_;
    PasswordHasher& hasher_;
    Mailer& mailer_;
    RateLimiter failedLoginsByEmail_;
    RateLimiter failedLoginsByAddress_;
    RateLimiter codeRequestsByEmail_;
    RateLimiter codeRequestsByAddress_;
    RateLimiter codeChecksByAddress_;
};

// The key under which an e-mail is looked up: a hash of its ASCII-lower-cased text.
std::string emailKey(std::string_view email);

} // namespace ledgora
