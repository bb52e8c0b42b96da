/*
 * Checks how the debts and repayments of a party are stored, totalled, read with and without
 * compression, and deleted. The tests are parameterized, so the same steps run against whichever
 * set of paths the parameter supplies. They start from a new user and party, change entries
 * through those paths and then read the ledger again, so a change is judged by what it leaves
 * behind as well as by its own reply. Single amounts travel as strings, while the totals come back
 * as numbers.
 */
#include "api_fixture.h"

namespace ledgora::test {
namespace {

// Collects one field of each entry in reply order, so a comparison with a vector checks order and
// count too. get<std::string>() throws if an amount comes back as a number. Debts keep theirs
// under mone_cunt, repayments under mone_proses.
std::vector<std::string> amounts(const nlohmann::json& entries, const char* key) {
    std::vector<std::string> result;
    for (const auto& entry : entries)
        result.push_back(entry[key].get<std::string>());
    return result;
}

TEST_P(PartyApiTest, LedgerShowsEntriesAndComputesTotals) {
    const User user = registerUser();
    const std::string party = addParty(paths(), user, "عميل", "");

    // Arabic-Indic digits for 1500. The reply must echo them unconverted, although the total below
    // counts them as a number.
    const auto debt = addEntry(paths(), true, party, user, "١٥٠٠", "بضاعة");
    ASSERT_EQ(debt["data"].size(), 1u) << debt.dump();
    EXPECT_EQ(debt["data"][0]["mone_cunt"], "١٥٠٠");
    EXPECT_EQ(debt["data"][0]["detels"], "بضاعة");
    EXPECT_EQ(std::to_string(debt["data"][0]["id_custmer"].get<std::int64_t>()), party);
    EXPECT_EQ(std::to_string(debt["data"][0]["id_user"].get<std::int64_t>()), user.id);
    // The stat object tells which kind was added: m is 1 for a debt, reimbursement is 1 for a
    // repayment, and the other is 0.
    EXPECT_EQ(debt["stat"], nlohmann::json::parse(R"({"m":1,"reimbursement":0})"));
    const auto repayment = addEntry(paths(), false, party, user, " 200 ");
    EXPECT_EQ(repayment["data"][0]["mone_proses"], " 200 ");
    EXPECT_EQ(repayment["stat"], nlohmann::json::parse(R"({"m":0,"reimbursement":1})"));

    // One amount for each way of reading text: plain, no number at all, a fraction, a negative,
    // empty, and a comma between thousands. None is refused; what can't be read still becomes an
    // entry.
    for (const char* amount : {"250", "abc", "12.5", "-40", "", "1,000"})
        addEntry(paths(), true, party, user, amount);
    addEntry(paths(), false, party, user, "۵۰"); // Eastern Arabic-Indic 50

    const auto view = ledger(paths(), party);
    EXPECT_EQ(amounts(view["money"], "mone_cunt"),
              (std::vector<std::string>{"١٥٠٠", "250", "abc", "12.5", "-40", "", "1,000"}))
        << "every amount kept as typed, oldest first";
    EXPECT_EQ(amounts(view["reimbursement"], "mone_proses"), (std::vector<std::string>{" 200 ", "۵۰"}));
    // 12.5 counts as 13, so fractions are rounded to whole numbers, and the comma in 1,000 is
    // skipped. The repayments give 200 + 50 = 250 with the spaces around 200 ignored, and 2723 -
    // 250 = 2473.
    EXPECT_EQ(view["total"],
              nlohmann::json::parse(R"({"total_mon":2723,"reimbursement":250,"the_difference":2473})"))
        << "1500 + 250 + 13 - 40 + 1000; \"abc\" and \"\" count 0";
    for (const auto& entry : view["money"]) {
        for (const char* key : {"id", "id_custmer", "id_user"})
            EXPECT_TRUE(entry[key].is_number_integer()) << key;
        for (const char* key : {"detels", "created_at", "updated_at"})
            EXPECT_TRUE(entry[key].is_string()) << key;
    }
}

TEST_P(PartyApiTest, ReadsAreTheSameCompressedOrNot) {
    const User user = registerUser();
    const std::string party = addParty(paths(), user, "عميل", "");
    // Even numbers become debts and odd ones repayments, so the debts add up to 0 + 2 + ... + 18 =
    // 90.
    for (int i = 0; i < 20; ++i)
        addEntry(paths(), i % 2 == 0, party, user, std::to_string(i), "تفاصيل " + std::to_string(i));

    ApiClient compressed("localhost", server().port(), server().caFile());
    compressed.acceptCompression(true);
    for (int round = 0; round < 2; ++round) { // made, then kept
        const Reply plain = api().get(paths().ledger, {{"id_custmer", party}});
        const Reply gzip = compressed.get(paths().ledger, {{"id_custmer", party}});
        EXPECT_EQ(plain.contentEncoding, "");
        EXPECT_EQ(gzip.contentEncoding, "gzip");
        EXPECT_EQ(gzip.contentType, "application/json; charset=utf-8");
        // Parsed replies are compared, so the compressed body has to unpack to the same data as
        // the plain one.
        EXPECT_EQ(gzip.json, plain.json);
        const Reply list = compressed.get(paths().list, {{"id_user", user.id}});
        EXPECT_EQ(list.contentEncoding, "gzip");
        EXPECT_EQ(list.json, api().get(paths().list, {{"id_user", user.id}}).json);
    }
    // The new debt must show in the compressed reply at once: 90 + 1000 = 1090. A compressed copy
    // kept from the rounds above would still say 90.
    addEntry(paths(), true, party, user, "1000");
    EXPECT_EQ(compressed.get(paths().ledger, {{"id_custmer", party}}).json["total"]["total_mon"], 1090);
}

// An entry is deleted only if its id, its party and its kind all fit the request. The refused
// requests run first, while both entries still exist, so that a wrongly accepted one would change
// the difference of 100 - 30 = 70 checked after them.
TEST_P(PartyApiTest, DeletesOnlyTheNamedEntryOfThatParty) {
    const User user = registerUser();
    const std::string party = addParty(paths(), user, "p1", "");
    const std::string otherParty = addParty(paths(), user, "p2", "");
    const auto debtId =
        std::to_string(addEntry(paths(), true, party, user, "100")["data"][0]["id"].get<std::int64_t>());
    const auto payId =
        std::to_string(addEntry(paths(), false, party, user, "30")["data"][0]["id"].get<std::int64_t>());

    struct Refused {
        std::string path, entry, party, why;
    } refused[] = {
        {paths().deleteDebt, debtId, otherParty, "entry of another party"},
        {paths().deleteRepayment, debtId, party, "a debt through the repayment path"},
        {paths().deleteDebt, payId, party, "a repayment through the debt path"},
        {paths().deleteDebt, "123", party, "unknown entry"},
        {paths().deleteDebt, "", party, "empty entry id"},
    };
    for (const auto& r : refused) {
        const Reply reply = api().post(r.path, {{"id_m", r.entry}, {"id_custmer", r.party}});
        EXPECT_EQ(reply.json["stat"]["delet_user"], false) << r.why;
        EXPECT_TRUE(reply.json["data"].empty() && reply.json["reimbursement"].empty()) << r.why;
    }
    EXPECT_EQ(ledger(paths(), party)["total"]["the_difference"], 70);

    Reply reply = api().post(paths().deleteRepayment, {{"id_m", payId}, {"id_custmer", party}});
    // A deletion answers like an addition, with the counts and the removed record, plus
    // delet_user. The record is listed under its kind: a repayment in reimbursement, a debt in
    // data.
    EXPECT_EQ(reply.json["stat"], nlohmann::json::parse(R"({"m":0,"reimbursement":1,"delet_user":true})"));
    ASSERT_EQ(reply.json["reimbursement"].size(), 1u);
    EXPECT_EQ(reply.json["reimbursement"][0]["mone_proses"], "30");
    // contains() has to come first: operator[] on a json that is not const inserts a missing key
    // as null, so the is_null() check alone would pass without the field.
    EXPECT_TRUE(reply.json["reimbursement"][0].contains("id_money"));
    EXPECT_TRUE(reply.json["reimbursement"][0]["id_money"].is_null());
    // With the repayment of 30 gone, the whole debt of 100 is owed again.
    EXPECT_EQ(ledger(paths(), party)["total"]["the_difference"], 100);

    reply = api().post(paths().deleteDebt, {{"id_m", debtId}, {"id_custmer", party}});
    EXPECT_EQ(reply.json["stat"]["delet_user"], true);
    EXPECT_EQ(reply.json["data"][0]["mone_cunt"], "100");
    const auto view = ledger(paths(), party);
    EXPECT_TRUE(view["money"].empty() && view["reimbursement"].empty());
    EXPECT_EQ(view["total"],
              nlohmann::json::parse(R"({"total_mon":0,"reimbursement":0,"the_difference":0})"));
}

TEST_P(PartyApiTest, DeletingAPartyDeletesItsLedger) {
    const User user = registerUser();
    const std::string party = addParty(paths(), user, "p", "");
    const auto entryId =
        std::to_string(addEntry(paths(), true, party, user, "10")["data"][0]["id"].get<std::int64_t>());
    ASSERT_TRUE(deletionFlag(api().post(paths().remove, {{"id_user", user.id}, {"id_custmer", party}}).json));
    EXPECT_TRUE(ledger(paths(), party)["money"].empty());
    // The entry's id and party were valid before the party was removed, so the refusal shows that
    // its entries can't be reached through their own path either.
    EXPECT_EQ(
        api().post(paths().deleteDebt, {{"id_m", entryId}, {"id_custmer", party}}).json["stat"]["delet_user"],
        false);
}

} // namespace
} // namespace ledgora::test
