#pragma once

#include "mail_queue.h"
#include "password_hash.h"
#include "storage/database.h"
#include "worker_pool.h"

#include <boost/asio/awaitable.hpp>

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

// Limits on guessing and flooding. Counted in the database, in windows of 15 minutes unless said.
struct AccountLimits {
    std::int64_t failedLoginsPerEmail = 10;
    std::int64_t failedLoginsPerAddress = 50;
    std::int64_t codeRequestsPerEmail = 5;
    std::int64_t codeRequestsPerAddress = 20;
    std::int64_t codeChecksPerAddress = 30;
    std::int64_t registrationsPerAddress = 20;
    std::int64_t wrongCodesPerAccountPerDay = 10;
    // Wrong codes with no password login in between after which resets of the account stop until
    // its owner logs in or an operator unlocks it.
    std::int64_t wrongCodesBeforeLock = 30;
};

// Where the work of an account request runs: statements on the database workers, argon2 on the
// hashing workers (whose queue is bounded: a flood is refused at once, not queued).
struct AccountWorkers {
    WorkerPool& database;
    WorkerPool& hashing;
};

// Registration, login and the three steps of a password reset.
class Accounts {
public:
    static constexpr std::int64_t resetCodeLifetimeSeconds = 15 * 60;
    static constexpr int resetCodeTries = 5;

    // `secret` keys the hashes under which reset codes are stored.
    Accounts(storage::Database& database, PasswordHasher& hasher, AccountWorkers workers, MailQueue& mail,
             std::string secret, AccountLimits limits = {});

    enum class RegisterOutcome { created, emailTaken, refused };
    struct Registration {
        RegisterOutcome outcome;
        std::optional<Account> account;
    };
    // An empty e-mail or password is refused. E-mails are compared without regard to case.
    boost::asio::awaitable<Registration> registerAccount(const std::string& email, const std::string& name,
                                                         const std::string& password,
                                                         const std::string& address);

    boost::asio::awaitable<std::optional<Account>>
    login(const std::string& email, const std::string& password, const std::string& address);

    enum class CodeRequestOutcome { sent, unknownEmail, refused };
    // Replaces any earlier code of the account with a new 4-digit code and queues its mail.
    boost::asio::awaitable<CodeRequestOutcome> sendResetCode(const std::string& email,
                                                             const std::string& address);

    // A right code opens a 15-minute window in which setNewPassword() accepts the account's id.
    boost::asio::awaitable<std::optional<Account>>
    checkResetCode(const std::string& email, const std::string& code, const std::string& address);

    boost::asio::awaitable<std::optional<Account>> setNewPassword(const std::string& accountId,
                                                                  const std::string& password);

    // Lets an account whose resets were stopped by wrong codes ask for codes again. False when no
    // account has that e-mail. Runs on the calling thread (operator command).
    static bool unlockResets(storage::Database& database, std::string_view email);

private:
    struct StoredAccount {
        Account account;
        std::string passwordHash;
        std::int64_t wrongCodes = 0;
    };
    static std::optional<StoredAccount> findByEmail(storage::Connection& connection, std::string_view email);
    std::string codeHash(std::int64_t accountId, std::string_view code) const;
    void pruneCounters(storage::Connection& connection, std::int64_t now);

    storage::Database& database_;
    PasswordHasher& hasher_;
    AccountWorkers workers_;
    MailQueue& mail_;
    std::string secret_;
    AccountLimits limits_;
    std::string dummyHash_; // checked for unknown e-mails, so they take as long as known ones
    std::atomic<std::int64_t> lastPrune_{0};
};

// The key under which an e-mail is looked up: a hash of its ASCII-lower-cased text.
std::string emailKey(std::string_view email);

} // namespace ledgora
