-- Revision counters that let the server keep finished replies in memory and know when they are stale.
-- A party's ledger_revision grows with every change to its entries;
-- an account's parties_revision grows with every change to its parties.
ALTER TABLE parties ADD COLUMN ledger_revision BIGINT NOT NULL DEFAULT 0;
ALTER TABLE accounts ADD COLUMN parties_revision BIGINT NOT NULL DEFAULT 0;
