/*
 * Runs registration, login and password reset as coroutines that move between two pools: SQL on
 * the database workers, password hashing on the hashing workers. Where attempts are limited, one
 * is reserved in the database before hashing starts and released if it turns out not to count. A
 * reset passes its state through the database: sendResetCode() stores a hashed code,
 * checkResetCode() exchanges it for a time window, and setNewPassword() uses that window up. No
 * connection is held while a password is hashed, so the unique constraint on insert and the WHERE
 * clause of the password update decide again what an earlier step had checked.
 */
#include "accounts.h"

#include "attempt_counters.h"
#include "ids.h"
#include "log.h"
#include "refusal_log.h"
#include "timestamps.h"

#include <sodium.h>

namespace ledgora {

namespace {

using boost::asio::awaitable;

// Both lengths are in seconds, the unit of nowSeconds() and of the stored expiry times.
constexpr std::int64_t window = 15 * 60;
constexpr std::int64_t day = 24 * 60 * 60;

// Returns hex text, two characters per digest byte; the buffer's extra byte holds the NUL that
// sodium_bin2hex writes. An empty key gives the plain unkeyed hash, which emailKey() uses.
std::string hexHash(std::string_view text, std::string_view key = {}) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size());
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string newResetCode() {
    // Uniform over 0 to 9999, so the text has at most four digits and the subtraction below cannot
    // wrap. A value of 42 becomes "0042".
    const std::uint32_t value = randombytes_uniform(10'000);
    std::string code = std::to_string(value);
    return std::string(4 - code.size(), '0') + code;
}

// The sizes must match first, because sodium_memcmp reads the same number of bytes from both
// sides. Its running time does not depend on where the texts differ.
bool sameText(const std::string& stored, std::string_view given) {
    return stored.size() == given.size() && sodium_memcmp(stored.data(), given.data(), stored.size()) == 0;
}

// The kind keeps limits apart that share a subject: one address has separate counts for logins,
// registrations and code checks.
std::string counterKey(std::string_view kind, std::string_view subject) {
    return std::string(kind) + ":" + std::string(subject);
}

// checkResetCode() counts under this key, and login() and unlockResets() clear it, so all three
// must build it here.
std::string accountCounterKey(std::int64_t accountId) {
    return "wrong-codes:" + std::to_string(accountId);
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

// The database, the hasher, the mail queue and both pools are held by reference and must outlive
// this object.
Accounts::Accounts(storage::Database& database, PasswordHasher& hasher, AccountWorkers workers,
                   MailQueue& mail, std::string secret, AccountLimits limits)
    : database_(database)
    , hasher_(hasher)
    , workers_(workers)
    , mail_(mail)
    , secret_(std::move(secret))
    , limits_(limits) {
    // Hashing random bytes with the same hasher gives the dummy the cost of a hash made now, and
    // no known password matches it. This hash is computed on the constructing thread.
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    dummyHash_ = hasher_.hash(std::string_view(reinterpret_cast<const char*>(random), sizeof random));
}

std::optional<Accounts::StoredAccount> Accounts::findByEmail(storage::Connection& connection,
                                                             std::string_view email) {
    const std::string key = emailKey(email);
    const auto rows =
        connection.run("SELECT id, name, email, password_hash, wrong_codes FROM accounts WHERE email_key = ?",
                       {std::string_view(key)});
    if (rows.empty())
        return std::nullopt;
    // The column numbers follow the order of the SELECT list, so the two must be changed together.
    return StoredAccount{
        {rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2)}, rows.text(0, 3), rows.integer(0, 4)};
}

// The account id is part of the hashed text, so account 7 with code 0042 hashes "7:0042" and equal
// codes of two accounts are stored differently. The secret is the key because 10,000 possible
// codes could otherwise all be hashed and compared. A changed secret makes codes already sent stop
// matching.
std::string Accounts::codeHash(std::int64_t accountId, std::string_view code) const {
    return hexHash(std::to_string(accountId) + ":" + std::string(code), secret_);
}

// Lets a prune through at most once in 60 seconds per Accounts object. If several threads find it
// due together, the compare-exchange succeeds for one and the others return. With a last prune at
// 1000, a call at 1059 returns and one at 1060 prunes.
void Accounts::pruneCounters(storage::Connection& connection, std::int64_t now) {
    std::int64_t last = lastPrune_.load();
    if (now - last < 60 || !lastPrune_.compare_exchange_strong(last, now))
        return;
    AttemptCounters::prune(connection, now);
}

// The lambdas capture the parameters by reference and run on other threads while this coroutine is
// suspended, so the caller must keep the strings alive until it completes. The same holds for the
// other coroutines here.
awaitable<Accounts::Registration> Accounts::registerAccount(const std::string& email, const std::string& name,
                                                            const std::string& password,
                                                            const std::string& address) {
    if (email.empty() || password.empty())
        co_return Registration{RegisterOutcome::refused, std::nullopt};
    const std::string addressKey = counterKey("register-address", address);
    // Yields a value only when registration must stop here; nullopt means go on to hashing.
    const auto checked = co_await runOn(workers_.database, [&]() -> std::optional<RegisterOutcome> {
        auto connection = database_.acquire();
        const std::int64_t now = nowSeconds();
        pruneCounters(*connection, now);
        // This reservation is never given back, so successful registrations and taken e-mails use
        // up the address's allowance too.
        if (!AttemptCounters::reserve(*connection, addressKey, limits_.registrationsPerAddress, window, now))
            return RegisterOutcome::refused;
        // Spares the costly hash for an e-mail already in use. It does not settle the matter, as
        // another request can insert the same e-mail during hashing; the insert below catches
        // that.
        if (findByEmail(*connection, email))
            return RegisterOutcome::emailTaken;
        return std::nullopt;
    });
    if (checked) {
        if (*checked == RegisterOutcome::refused)
            log(LogLevel::info, "registration refused by rate limit for ", address);
        co_return Registration{*checked, std::nullopt};
    }
    std::string hash;
    try {
        hash = co_await runOn(workers_.hashing, [&] { return hasher_.hash(password); });
    } catch (const PoolBusy&) {
        log(LogLevel::warn, "registration refused: password hashing is busy");
        co_return Registration{RegisterOutcome::refused, std::nullopt};
    }
    Registration registration = co_await runOn(workers_.database, [&]() -> Registration {
        const std::string key = emailKey(email);
        const std::string now = isoTimestamp(nowMicros());
        auto connection = database_.acquire();
        for (int attempt = 0;; ++attempt) {
            const std::int64_t id = randomId();
            try {
                connection->run("INSERT INTO accounts (id, email, email_key, name, password_hash, "
                                "created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {id, email, std::string_view(key), name, std::string_view(hash),
                                 std::string_view(now), std::string_view(now)});
                return {RegisterOutcome::created, Account{id, name, email}};
            } catch (const storage::UniqueViolation&) {
                // The violation can come from the e-mail or from the random id. If the e-mail is
                // now found, another registration won; otherwise the id collided and the loop
                // draws a new one.
                if (findByEmail(*connection, email))
                    return {RegisterOutcome::emailTaken, std::nullopt};
                if (attempt == 3)
                    throw; // four random ids taken in a row: not chance
            }
        }
    });
    co_return registration;
}

awaitable<std::optional<Account>> Accounts::login(const std::string& email, const std::string& password,
                                                  const std::string& address) {
    // Built from the e-mail's key, so spellings that differ only in ASCII case share one count.
    // Unknown e-mails are counted as well.
    const std::string emailCounter = counterKey("login-email", emailKey(email));
    const std::string addressCounter = counterKey("login-address", address);
    struct Checked {
        bool allowed = false;
        std::optional<StoredAccount> stored;
    };
    // The attempt is counted before the password is checked, in one step with the limit check,
    // so that parallel guesses cannot pass the limit together; a right password gives it back.
    Checked checked = co_await runOn(workers_.database, [&] {
        auto connection = database_.acquire();
        const std::int64_t now = nowSeconds();
        pruneCounters(*connection, now);
        Checked result;
        // Both reservations are made before they are combined, so an attempt counts against the
        // e-mail and the address even when one of them is already over its limit.
        const bool emailAllowed =
            AttemptCounters::reserve(*connection, emailCounter, limits_.failedLoginsPerEmail, window, now);
        const bool addressAllowed = AttemptCounters::reserve(*connection, addressCounter,
                                                             limits_.failedLoginsPerAddress, window, now);
        result.allowed = emailAllowed && addressAllowed;
        if (result.allowed)
            result.stored = findByEmail(*connection, email);
        return result;
    });
    if (!checked.allowed) {
        refusedLogin(address, RefusalReason::limit);
        co_return std::nullopt;
    }
    bool verified = false;
    // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and
    // the counters are released after it.
    bool busy = false;
    try {
        // An unknown e-mail is checked against a dummy hash: it takes as long as a known one.
        const std::string& hash = checked.stored ? checked.stored->passwordHash : dummyHash_;
        verified = co_await runOn(workers_.hashing, [&] { return hasher_.verify(hash, password); });
    } catch (const PoolBusy&) {
        busy = true;
    }
    if (busy) {
        refusedLogin(address, RefusalReason::busy);
        // The password was never judged, so the attempt must not count as a failed login.
        co_await runOn(workers_.database, [&] {
            auto connection = database_.acquire();
            AttemptCounters::release(*connection, emailCounter);
            AttemptCounters::release(*connection, addressCounter);
            return true;
        });
        co_return std::nullopt;
    }
    // Both counts stay as they are here, which is what makes them counts of failed logins.
    if (!checked.stored || !verified) {
        refusedLogin(address, RefusalReason::wrongPassword);
        co_return std::nullopt;
    }
    co_await runOn(workers_.database, [&] {
        auto connection = database_.acquire();
        // Takes back this attempt only. After three failures and then a success the counter stands
        // at 3, not 0.
        AttemptCounters::release(*connection, emailCounter);
        AttemptCounters::release(*connection, addressCounter);
        // A password login ends any stop on resets that wrong codes caused.
        if (checked.stored->wrongCodes != 0) {
            connection->run("UPDATE accounts SET wrong_codes = 0 WHERE id = ?", {checked.stored->account.id});
            AttemptCounters::clear(*connection, accountCounterKey(checked.stored->account.id));
        }
        return true;
    });
    co_return checked.stored->account;
}

awaitable<Accounts::CodeRequestOutcome> Accounts::sendResetCode(const std::string& email,
                                                                const std::string& address) {
    const std::string addressCounter = counterKey("code-request-address", address);
    const std::string emailCounter = counterKey("code-request-email", emailKey(email));
    const CodeRequestOutcome outcome = co_await runOn(workers_.database, [&]() -> CodeRequestOutcome {
        auto connection = database_.acquire();
        const std::int64_t now = nowSeconds();
        pruneCounters(*connection, now);
        // The || stops at the first refusal, so a request refused for its address does not use up
        // the allowance of the e-mail's owner.
        if (!AttemptCounters::reserve(*connection, addressCounter, limits_.codeRequestsPerAddress, window,
                                      now) ||
            !AttemptCounters::reserve(*connection, emailCounter, limits_.codeRequestsPerEmail, window, now)) {
            log(LogLevel::info, "reset code request refused by rate limit for ", address);
            return CodeRequestOutcome::refused;
        }
        const auto stored = findByEmail(*connection, email);
        if (!stored)
            return CodeRequestOutcome::unknownEmail;
        if (stored->wrongCodes >= limits_.wrongCodesBeforeLock) {
            log(LogLevel::warn, "reset code request refused: account ", stored->account.id,
                " is stopped by wrong codes until a password login or an unlock");
            return CodeRequestOutcome::refused;
        }
        const std::string code = newResetCode();
        const std::string hash = codeHash(stored->account.id, code);
        // One row per account, so a new code overwrites the old one and starts with fresh tries.
        // That does not lift the overall bound on guessing, since wrong_codes and the daily
        // counter carry on across codes.
        connection->run(
            "INSERT INTO reset_codes (account_id, code_hash, expires_at, tries) VALUES (?, ?, ?, 0) "
            "ON CONFLICT (account_id) DO UPDATE SET code_hash = excluded.code_hash, "
            "expires_at = excluded.expires_at, tries = 0",
            {stored->account.id, std::string_view(hash), now + resetCodeLifetimeSeconds});
        // Queued after the hash is stored, so the code can already be checked when the mail
        // arrives.
        if (!mail_.enqueue(stored->account.email, code)) {
            log(LogLevel::error, "reset code for account ", stored->account.id,
                " not sent: the mail queue is full");
            return CodeRequestOutcome::refused;
        }
        return CodeRequestOutcome::sent;
    });
    co_return outcome;
}

awaitable<std::optional<Account>> Accounts::checkResetCode(const std::string& email, const std::string& code,
                                                           const std::string& address) {
    const std::string addressCounter = counterKey("code-check-address", address);
    std::optional<Account> account = co_await runOn(workers_.database, [&]() -> std::optional<Account> {
        auto connection = database_.acquire();
        const std::int64_t now = nowSeconds();
        pruneCounters(*connection, now);
        if (!AttemptCounters::reserve(*connection, addressCounter, limits_.codeChecksPerAddress, window,
                                      now)) {
            log(LogLevel::info, "reset code check refused by rate limit for ", address);
            return std::nullopt;
        }
        const auto stored = findByEmail(*connection, email);
        // An unknown e-mail and a stopped account look the same to the caller, and neither touches
        // the tries of a code.
        if (!stored || stored->wrongCodes >= limits_.wrongCodesBeforeLock)
            return std::nullopt;
        const std::int64_t id = stored->account.id;
        const std::string accountCounter = accountCounterKey(id);
        // Reserved as if the code were wrong, and released below when it is right or when no live
        // code exists. What remains counted is the wrong codes.
        if (!AttemptCounters::reserve(*connection, accountCounter, limits_.wrongCodesPerAccountPerDay, day,
                                      now)) {
            log(LogLevel::warn, "reset code check refused: too many wrong codes for account ", id, " today");
            return std::nullopt;
        }
        // Counting the try and reading the code in one statement: parallel guesses cannot exceed the tries.
        const auto rows =
            connection->run("UPDATE reset_codes SET tries = tries + 1 "
                            "WHERE account_id = ? AND expires_at > ? AND tries < ? RETURNING code_hash",
                            {id, now, std::int64_t{resetCodeTries}});
        if (rows.empty()) {
            // No live code to guess: the check cannot succeed and does not count as a wrong code.
            AttemptCounters::release(*connection, accountCounter);
            return std::nullopt;
        }
        if (!sameText(rows.text(0, 0), codeHash(id, code))) {
            // Unlike the daily counter, this count does not expire; a password login or
            // unlockResets() sets it back to 0. At the default 10 a day, reaching the stop at 30
            // takes at least three daily windows.
            connection->run("UPDATE accounts SET wrong_codes = wrong_codes + 1 WHERE id = ?", {id});
            return std::nullopt;
        }
        // A code is good once: it is spent, and the account may now take a new password.
        AttemptCounters::release(*connection, accountCounter);
        // Both changes are committed together, so a failure between them cannot spend the code
        // without opening the window.
        storage::Transaction transaction(*connection);
        connection->run("DELETE FROM reset_codes WHERE account_id = ?", {id});
        // Counted from the check, not from the request: a code used after 14 minutes leaves the
        // window open until minute 29.
        connection->run("UPDATE accounts SET reset_allowed_until = ? WHERE id = ?",
                        {now + resetCodeLifetimeSeconds, id});
        transaction.commit();
        return stored->account;
    });
    co_return account;
}

// Takes no code or e-mail; the permission is the account's reset_allowed_until, set by
// checkResetCode().
awaitable<std::optional<Account>> Accounts::setNewPassword(const std::string& accountId,
                                                           const std::string& password) {
    const auto id = parseId(accountId);
    if (!id || password.empty())
        co_return std::nullopt;
    // An early look that avoids hashing when no window is open. A NULL reset_allowed_until fails
    // the comparison, so it counts as closed.
    const bool open = co_await runOn(workers_.database, [&] {
        auto connection = database_.acquire();
        return !connection
                    ->run("SELECT 1 FROM accounts WHERE id = ? AND reset_allowed_until > ?",
                          {*id, nowSeconds()})
                    .empty();
    });
    if (!open)
        co_return std::nullopt;
    std::string hash;
    try {
        hash = co_await runOn(workers_.hashing, [&] { return hasher_.hash(password); });
    } catch (const PoolBusy&) {
        // The window has not been used yet, so the caller can try again until it expires.
        log(LogLevel::warn, "new password refused: password hashing is busy");
        co_return std::nullopt;
    }
    std::optional<Account> account = co_await runOn(workers_.database, [&]() -> std::optional<Account> {
        const std::string now = isoTimestamp(nowMicros());
        auto connection = database_.acquire();
        // The window is closed by the same statement that uses it, so it serves one new password only.
        const auto rows = connection->run(
            "UPDATE accounts SET password_hash = ?, reset_allowed_until = NULL, updated_at = ? "
            "WHERE id = ? AND reset_allowed_until > ? RETURNING id, name, email",
            {std::string_view(hash), std::string_view(now), *id, nowSeconds()});
        // No row means that the window ran out during hashing or that a parallel call used it
        // first.
        if (rows.empty())
            return std::nullopt;
        return Account{rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2)};
    });
    co_return account;
}

bool Accounts::unlockResets(storage::Database& database, std::string_view email) {
    auto connection = database.acquire();
    const auto stored = findByEmail(*connection, email);
    if (!stored)
        return false;
    // Both stops have to go: with only wrong_codes reset, a full daily counter would still refuse
    // code checks.
    connection->run("UPDATE accounts SET wrong_codes = 0 WHERE id = ?", {stored->account.id});
    AttemptCounters::clear(*connection, accountCounterKey(stored->account.id));
    return true;
}

} // namespace ledgora
