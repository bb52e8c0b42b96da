#include "accounts.h"

#include "ids.h"
#include "log.h"
#include "timestamps.h"

#include <sodium.h>

#include <chrono>

namespace ledgora {

namespace {

constexpr std::chrono::minutes limitWindow{15};

std::string hexHash(std::string_view text) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string newResetCode() {
    const std::uint32_t value = randombytes_uniform(10'000);
    std::string code = std::to_string(value);
    return std::string(4 - code.size(), '0') + code;
}

bool sameCode(const std::string& stored, std::string_view given) {
    return stored.size() == given.size() && sodium_memcmp(stored.data(), given.data(), stored.size()) == 0;
}

} // namespace

std::string emailKey(std::string_view email) {
    std::string lower(email);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return hexHash(lower);
}

Accounts::Accounts(storage::Database& database, PasswordHasher& hasher, Mailer& mailer, AccountLimits limits)
    : database_(database)
    , hasher_(hasher)
    , mailer_(mailer)
    , failedLoginsByEmail_(limits.failedLoginsPerEmail, limitWindow)
    , failedLoginsByAddress_(limits.failedLoginsPerAddress, limitWindow)
    , codeRequestsByEmail_(limits.codeRequestsPerEmail, limitWindow)
    , codeRequestsByAddress_(limits.codeRequestsPerAddress, limitWindow)
    , codeChecksByAddress_(limits.codeChecksPerAddress, limitWindow) {}

std::optional<Accounts::StoredAccount> Accounts::findByEmail(storage::Connection& connection,
                                                             std::string_view email) {
    const std::string key = emailKey(email);
    const auto rows = connection.run(
        "SELECT id, name, email, password_hash FROM accounts WHERE email_key = ?", {std::string_view(key)});
    if (rows.empty())
        return std::nullopt;
    return StoredAccount{{rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2)}, rows.text(0, 3)};
}

Accounts::Registration Accounts::registerAccount(std::string_view email, std::string_view name,
                                                 std::string_view password) {
    if (email.empty() || password.empty())
        return {RegisterOutcome::refused, std::nullopt};
    {
        auto connection = database_.acquire();
        if (findByEmail(*connection, email))
            return {RegisterOutcome::emailTaken, std::nullopt};
    }
    // Hash without holding a connection: it is the slow part.
    const std::string hash = hasher_.hash(password);
    const std::string key = emailKey(email);
    const std::string now = isoTimestamp(nowMicros());
    auto connection = database_.acquire();
    for (int attempt = 0;; ++attempt) {
        const std::int64_t id = randomId();
        try {
            connection->run(
                "INSERT INTO accounts (id, email, email_key, name, password_hash, created_at, updated_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {id, email, std::string_view(key), name, std::string_view(hash), std::string_view(now),
                 std::string_view(now)});
            return {RegisterOutcome::created, Account{id, std::string(name), std::string(email)}};
        } catch (const storage::UniqueViolation&) {
            if (findByEmail(*connection, email))
                return {RegisterOutcome::emailTaken, std::nullopt};
            if (attempt == 3)
                throw; // four random ids taken in a row: not chance
        }
    }
}

std::optional<Account> Accounts::login(std::string_view email, std::string_view password,
                                       std::string_view address) {
    const std::string key = emailKey(email);
    if (!failedLoginsByEmail_.allows(key) || !failedLoginsByAddress_.allows(address)) {
        log(LogLevel::info, "login refused by rate limit for ", address);
        return std::nullopt;
    }
    std::optional<StoredAccount> stored;
    {
        auto connection = database_.acquire();
        stored = findByEmail(*connection, email);
    }
    if (stored && hasher_.verify(stored->passwordHash, password))
        return stored->account;
    failedLoginsByEmail_.record(key);
    failedLoginsByAddress_.record(address);
    return std::nullopt;
}

Accounts::CodeRequestOutcome Accounts::sendResetCode(std::string_view email, std::string_view address) {
    const std::string key = emailKey(email);
    if (!codeRequestsByAddress_.tryAcquire(address) || !codeRequestsByEmail_.tryAcquire(key)) {
        log(LogLevel::info, "reset code request refused by rate limit for ", address);
        return CodeRequestOutcome::refused;
    }
    const std::string code = newResetCode();
    std::optional<StoredAccount> stored;
    {
        auto connection = database_.acquire();
        stored = findByEmail(*connection, email);
        if (!stored)
            return CodeRequestOutcome::unknownEmail;
        connection->run(
            "INSERT INTO reset_codes (account_id, code, expires_at, tries) VALUES (?, ?, ?, 0) "
            "ON CONFLICT (account_id) DO UPDATE SET code = excluded.code, "
            "expires_at = excluded.expires_at, tries = 0",
            {stored->account.id, std::string_view(code), nowSeconds() + resetCodeLifetimeSeconds});
    }
    try {
        mailer_.sendResetCode(stored->account.email, code);
    } catch (const std::exception& error) {
        log(LogLevel::error, "reset code for account ", stored->account.id, " not sent: ", error.what());
        return CodeRequestOutcome::refused;
    }
    return CodeRequestOutcome::sent;
}

std::optional<Account> Accounts::checkResetCode(std::string_view email, std::string_view code,
                                                std::string_view address) {
    if (!codeChecksByAddress_.tryAcquire(address)) {
        log(LogLevel::info, "reset code check refused by rate limit for ", address);
        return std::nullopt;
    }
    auto connection = database_.acquire();
    const auto stored = findByEmail(*connection, email);
    if (!stored)
        return std::nullopt;
    // Counting the try and reading the code in one statement: parallel guesses cannot exceed the tries.
    const auto rows = connection->run("UPDATE reset_codes SET tries = tries + 1 "
                                      "WHERE account_id = ? AND expires_at > ? AND tries < ? RETURNING code",
                                      {stored->account.id, nowSeconds(), std::int64_t{resetCodeTries}});
    if (rows.empty() || !sameCode(rows.text(0, 0), code))
        return std::nullopt;
    // A code is good once: it is spent, and the account may now take a new password.
    storage::Transaction transaction(*connection);
    connection->run("DELETE FROM reset_codes WHERE account_id = ?", {stored->account.id});
    connection->run("UPDATE accounts SET reset_allowed_until = ? WHERE id = ?",
                    {nowSeconds() + resetCodeLifetimeSeconds, stored->account.id});
    transaction.commit();
    return stored->account;
}

std::optional<Account> Accounts::setNewPassword(std::string_view accountId, std::string_view password) {
    const auto id = parseId(accountId);
    if (!id || password.empty())
        return std::nullopt;
    {
        auto connection = database_.acquire();
        const auto rows = connection->run("SELECT 1 FROM accounts WHERE id = ? AND reset_allowed_until > ?",
                                          {*id, nowSeconds()});
        if (rows.empty())
            return std::nullopt;
    }
    const std::string hash = hasher_.hash(password);
    const std::string now = isoTimestamp(nowMicros());
    auto connection = database_.acquire();
    // The window is closed by the same statement that uses it, so it serves one new password only.
    const auto rows =
        connection->run("UPDATE accounts SET password_hash = ?, reset_allowed_until = NULL, updated_at = ? "
                        "WHERE id = ? AND reset_allowed_until > ? RETURNING id, name, email",
                        {std::string_view(hash), std::string_view(now), *id, nowSeconds()});
    if (rows.empty())
        return std::nullopt;
    return Account{rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2)};
}

} // namespace ledgora
