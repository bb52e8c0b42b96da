-- Attempt counters behind the login, reset-code and registration limits, kept in the database so
-- that a restart does not reset them. One row per key; a row whose window has ended is stale and
-- is pruned.
CREATE TABLE attempt_counters (
    counter_key TEXT PRIMARY KEY,
    expires_at BIGINT NOT NULL,       -- Unix seconds: the end of the counter's current window
    used BIGINT NOT NULL
);
CREATE INDEX attempt_counters_by_expiry ON attempt_counters (expires_at);

-- Wrong reset codes since the account's last password login: resets stop when they reach 30.
ALTER TABLE accounts ADD COLUMN wrong_codes BIGINT NOT NULL DEFAULT 0;

-- Reset codes are kept as keyed hashes; codes stored before in clear are dropped (they lived 15 minutes).
DELETE FROM reset_codes;
ALTER TABLE reset_codes RENAME COLUMN code TO code_hash;

-- Deletions are soft: a deleted party or entry keeps its row, marked with the time of deletion.
ALTER TABLE parties ADD COLUMN deleted_at TEXT;
ALTER TABLE entries ADD COLUMN deleted_at TEXT;
DROP INDEX parties_phone_per_owner;
CREATE UNIQUE INDEX parties_phone_per_owner ON parties (user_id, kind, phone_key)
    WHERE phone_key <> '' AND deleted_at IS NULL;
