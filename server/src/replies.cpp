/*
 * Turns results of the account, party and ledger code into the JSON text the client reads. Each
 * public function builds one complete body in its own JsonWriter and shares the small record
 * writers with the others. A refusal keeps the shape of a success, with an empty array and false
 * flags in place of the data. The misspelt keys are part of the format, so they must stay as they
 * are.
 */
#include "replies.h"

#include "json_writer.h"

namespace ledgora::replies {

namespace {

// The account record. The password hash is never part of a reply.
void writeAccount(JsonWriter& json, const Account& account) {
    json.beginObject()
        .member("id", account.id)
        .member("name", account.name)
        .member("email", account.email)
        .endObject();
}

// The client gets a list even for a single account: one element on success, an empty array
// otherwise.
void writeAccountList(JsonWriter& json, const std::optional<Account>& account) {
    json.key("data").beginArray();
    if (account)
        writeAccount(json, *account);
    json.endArray();
}

void writeParty(JsonWriter& json, const Party& party) {
    json.beginObject()
        .member("id", party.id)
        .member("name", party.name)
        .member("date_", party.date)
        .member("address", party.address)
        .member("phone", party.phone)
        .member("id_user", party.userId)
        .member("created_at", party.createdAt)
        .member("updated_at", party.updatedAt)
        .endObject();
}

// A debt carries its amount as "mone_cunt", a repayment as "mone_proses".
// Repayments in deletion replies also carry "id_money": null.
void writeEntry(JsonWriter& json, const Entry& entry, bool withMoneyLink = false) {
    json.beginObject().member("id", entry.id);
    // The key depends on the type, so a reader can tell a debt from a repayment by the key alone.
    json.member(entry.type == EntryType::debt ? "mone_cunt" : "mone_proses", entry.amount);
    json.member("id_custmer", entry.partyId);
    if (withMoneyLink)
        json.key("id_money").null();
    json.member("detels", entry.details)
        .member("created_at", entry.createdAt)
        .member("updated_at", entry.updatedAt)
        .member("id_user", entry.userId)
        .endObject();
}

} // namespace

std::string login(const std::optional<Account>& account) {
    JsonWriter json;
    json.beginObject().member("message", account ? "done" : "nooo");
    writeAccountList(json, account);
    json.key("stat").beginObject().member("loginsuccess", account.has_value()).endObject();
    return json.endObject().take();
}

// Both flags are false for an outcome other than created or emailTaken, which is how a refused
// registration looks.
std::string registration(const Accounts::Registration& result) {
    JsonWriter json;
    json.beginObject();
    writeAccountList(json, result.account);
    json.key("stat")
        .beginObject()
        .member("regestersuccess", result.outcome == Accounts::RegisterOutcome::created)
        .member("emailexets", result.outcome == Accounts::RegisterOutcome::emailTaken)
        .endObject();
    return json.endObject().take();
}

// Tells only whether the code was sent. "emailexets" is false for every outcome, and all the
// reasons for not sending look the same to the client.
std::string resetCodeRequest(Accounts::CodeRequestOutcome outcome) {
    const bool sent = outcome == Accounts::CodeRequestOutcome::sent;
    JsonWriter json;
    return json.beginObject()
        .member("success", sent)
        .member("regester", sent)
        .member("emailexets", false)
        .member("message", sent ? "done" : "nooo")
        .endObject()
        .take();
}

std::string resetStep(const std::optional<Account>& account) {
    JsonWriter json;
    json.beginObject().member("message", account ? "done" : "nooo");
    writeAccountList(json, account);
    json.key("stat").beginObject().member("resetepass", account.has_value()).endObject();
    return json.endObject().take();
}

// The release number goes out as a JSON string, so release 12 is sent as "12".
std::string update(int newestRelease) {
    JsonWriter json;
    return json.beginObject().member("status", std::to_string(newestRelease)).endObject().take();
}

std::string partyList(const std::vector<Party>& parties) {
    JsonWriter json;
    json.beginObject().key("data").beginArray();
    for (const Party& party : parties)
        writeParty(json, party);
    return json.endArray().endObject().take();
}

namespace {
// Shared by the normal save reply and the storage failure reply, so that both have the same keys.
std::string partySaveReply(const std::optional<Party>& party, bool saved, bool phoneTaken, bool notSaved) {
    JsonWriter json;
    json.beginObject().key("data").beginArray();
    if (party)
        writeParty(json, *party);
    json.endArray();
    json.key("stat")
        .beginObject()
        .member("regestersuccess", saved)
        .member("phoneExets", phoneTaken)
        .member("datadontsave", notSaved)
        .endObject();
    return json.endObject().take();
}
} // namespace

std::string partySave(const Parties::SaveResult& result) {
    using Outcome = Parties::SaveOutcome;
    // The outcome has three values and each sets one flag, so exactly one of the three is true. A
    // taken phone, for instance, gives "phoneExets" true and the other two false.
    return partySaveReply(result.party, result.outcome == Outcome::saved,
                          result.outcome == Outcome::phoneTaken, result.outcome == Outcome::notSaved);
}

// Looks to the client just like a save that ended as notSaved: no party, and only "datadontsave"
// true.
std::string partyStorageFailure() {
    return partySaveReply(std::nullopt, false, false, true);
}

// The flag's value means the same for both kinds; only the object around it differs, so a deleted
// customer gives {"data":{"delet_user":true}} and a deleted supplier {"stat":{"delet_user":true}}.
std::string partyDeletion(const PartyKind& kind, bool deleted) {
    JsonWriter json;
    json.beginObject().key(kind.deletionFlag == DeletionFlagPlace::dataObject ? "data" : "stat");
    json.beginObject().member("delet_user", deleted).endObject();
    return json.endObject().take();
}

// Writes the two arrays in a single pass over the entries and adds up the totals on the way, which
// is why "total" comes last. An exception leaves no partial reply behind, since the text is
// returned only at the end.
std::string ledger(const EntrySource& entries) {
    JsonWriter json;
    json.beginObject().key("money").beginArray();
    bool inRepayments = false;
    TotalsBuilder sums;
    entries([&](const Entry& entry) {
        const bool debt = entry.type == EntryType::debt;
        // The first repayment closes "money" and opens "reimbursement". With two debts and one
        // repayment, the switch happens at the third entry.
        if (!debt && !inRepayments) {
            json.endArray().key("reimbursement").beginArray();
            inRepayments = true;
        }
        // "money" is closed by now and cannot be reopened, so a late debt would land among the
        // repayments. Failing is better than a wrong ledger.
        if (debt && inRepayments)
            throw storage::StorageError("ledger entries out of order");
        writeEntry(json, entry);
        sums.add(debt, countedValue(entry.amount));
    });
    // Without a repayment the switch above never happened. Making it here gives a ledger of debts
    // only, or an empty one, its empty "reimbursement" array.
    if (!inRepayments)
        json.endArray().key("reimbursement").beginArray();
    json.endArray();
    // No totals means that they cannot be given as numbers in range, and then the whole reply is
    // dropped.
    const auto totals = sums.totals();
    if (!totals)
        throw TotalsOutOfRange();
    json.key("total")
        .beginObject()
        .member("total_mon", totals->debts)
        .member("reimbursement", totals->repayments)
        .member("the_difference", totals->difference)
        .endObject();
    return json.endObject().take();
}

// "m" and "reimbursement" in the stat count the debts and repayments the request stored or deleted.
std::string entryAdded(const std::optional<Entry>& entry) {
    JsonWriter json;
    json.beginObject().key("data").beginArray();
    if (entry)
        writeEntry(json, *entry);
    json.endArray();
    json.key("stat")
        .beginObject()
        .member("m", entry && entry->type == EntryType::debt ? 1 : 0)
        .member("reimbursement", entry && entry->type == EntryType::repayment ? 1 : 0)
        .endObject();
    return json.endObject().take();
}

// A deleted debt goes into "data" and a deleted repayment into "reimbursement"; the other array
// stays empty. When nothing was deleted, both are empty, both counts are 0 and "delet_user" is
// false.
std::string entryDeleted(const std::optional<Entry>& entry) {
    const bool debt = entry && entry->type == EntryType::debt;
    const bool repayment = entry && entry->type == EntryType::repayment;
    JsonWriter json;
    json.beginObject().key("data").beginArray();
    if (debt)
        writeEntry(json, *entry);
    json.endArray().key("reimbursement").beginArray();
    if (repayment)
        writeEntry(json, *entry, true);
    json.endArray();
    json.key("stat")
        .beginObject()
        .member("m", debt ? 1 : 0)
        .member("reimbursement", repayment ? 1 : 0)
        .member("delet_user", entry.has_value())
        .endObject();
    return json.endObject().take();
}

std::string message(std::string_view text) {
    JsonWriter json;
    return json.beginObject().member("message", text).endObject().take();
}

} // namespace ledgora::replies
