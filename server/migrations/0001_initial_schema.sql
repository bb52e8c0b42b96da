-- Accounts, parties (customers and suppliers), ledger entries and password-reset codes.
-- Written in the SQL that both SQLite and PostgreSQL accept.
-- Ids are random positive integers below 2^53 chosen by the server.
-- Times meant for people are ISO 8601 UTC texts; times the server computes with are Unix seconds.

CREATE TABLE accounts (
    id BIGINT PRIMARY KEY,
    email TEXT NOT NULL,
    email_key TEXT NOT NULL UNIQUE,   -- hash of the e-mail in lower case: lookups ignore case
    name TEXT NOT NULL,
    password_hash TEXT NOT NULL,      -- argon2id, libsodium string form
    reset_allowed_until BIGINT,       -- set by a validated reset code: a new password is accepted until then
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE TABLE reset_codes (
    account_id BIGINT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    expires_at BIGINT NOT NULL,
    tries INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE parties (
    id BIGINT PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('customer', 'supplier')),
    user_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    phone TEXT NOT NULL,
    phone_key TEXT NOT NULL,          -- hash of the phone, '' when the phone is empty
    address TEXT NOT NULL,
    date_text TEXT NOT NULL,          -- the client's own date text, stored as sent
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX parties_by_owner ON parties (user_id, kind, created_at);
CREATE UNIQUE INDEX parties_phone_per_owner ON parties (user_id, kind, phone_key) WHERE phone_key <> '';

CREATE TABLE entries (
    id BIGINT PRIMARY KEY,
    party_id BIGINT NOT NULL REFERENCES parties (id) ON DELETE CASCADE,
    user_id BIGINT NOT NULL,
    entry_type TEXT NOT NULL CHECK (entry_type IN ('debt', 'repayment')),
    amount TEXT NOT NULL,             -- as typed
    details TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX entries_by_party ON entries (party_id, created_at);
