/*
 * Checks adding, listing, editing, deleting and searching parties, and the walls between users and
 * between customers and suppliers. The parameterized tests take their paths from the current
 * parameter, and the instantiation near the end runs them once for customers and once for
 * suppliers. The last test needs both kinds at once, so it names the two path tables itself.
 * Refused requests are checked twice where it matters: by the flags in the reply, and by reading
 * the lists and ledgers afterwards to see that nothing changed.
 */
#include "api_fixture.h"

namespace ledgora::test {
namespace {

// Keeps the order of the reply, so comparing the result also checks sorting. The reply is const
// here, so "data" must be present: operator[] can't add a missing key to a const json.
std::vector<std::string> names(const nlohmann::json& listReply) {
    std::vector<std::string> result;
    for (const auto& party : listReply["data"])
        result.push_back(party["name"].get<std::string>());
    return result;
}

TEST_P(PartyApiTest, AddsListsEditsAndDeletes) {
    const User user = registerUser();
    Reply added = api().post(paths().add, {{"name", "أحمد علي"},
                                           {"date_", "2024-03-05 14:07:09.123456"},
                                           {"address", "القاهرة، شارع ٩"},
                                           {"phone", "01001234567"},
                                           {"id_user", user.id}});
    EXPECT_EQ(added.status, 200);
    EXPECT_EQ(added.json["stat"]["regestersuccess"], true);
    EXPECT_EQ(added.json["stat"]["phoneExets"], false);
    EXPECT_EQ(added.json["stat"]["datadontsave"], false);
    // A reference into added, still used after the list is read below, so added must not be
    // assigned another reply in between, as is done with deleted further down.
    const auto& record = added.json["data"][0];
    EXPECT_EQ(record["name"], "أحمد علي");
    EXPECT_EQ(record["date_"], "2024-03-05 14:07:09.123456");
    EXPECT_EQ(record["address"], "القاهرة، شارع ٩");
    EXPECT_EQ(record["phone"], "01001234567");
    EXPECT_EQ(std::to_string(record["id_user"].get<std::int64_t>()), user.id);
    EXPECT_TRUE(record["created_at"].is_string() && record["updated_at"].is_string());
    const std::string first = std::to_string(record["id"].get<std::int64_t>());
    addParty(paths(), user, "second", "02");

    auto listed = list(paths(), user);
    EXPECT_EQ(names(listed), (std::vector<std::string>{"أحمد علي", "second"})) << "oldest first";
    // Compares whole records, including the id and both timestamps, not just the fields that were
    // sent.
    EXPECT_EQ(listed["data"][0], record) << "the list shows what the add echoed";

    // The phone stays the same while the other fields change, and the emptied address must be
    // stored as empty rather than keep its old value.
    const Reply edited = api().post(paths().edit, {{"name", "أحمد"},
                                                   {"date_", "2024-04-01 09:00:00.000"},
                                                   {"address", ""},
                                                   {"phone", "01001234567"},
                                                   {"id_custmer", first},
                                                   {"id_user", user.id}});
    EXPECT_EQ(edited.json["stat"]["regestersuccess"], true) << edited.body;
    listed = list(paths(), user);
    EXPECT_EQ(listed["data"][0]["name"], "أحمد");
    EXPECT_EQ(listed["data"][0]["address"], "");
    EXPECT_EQ(listed["data"][0]["date_"], "2024-04-01 09:00:00.000");

    Reply deleted = api().post(paths().remove, {{"id_user", user.id}, {"id_custmer", first}});
    EXPECT_TRUE(deletionFlag(deleted.json)) << deleted.body;
    // The same request again: the first one removed the party, so the second finds nothing and
    // must say so.
    deleted = api().post(paths().remove, {{"id_user", user.id}, {"id_custmer", first}});
    EXPECT_FALSE(deletionFlag(deleted.json)) << "an unknown party is not deleted";
    EXPECT_EQ(names(list(paths(), user)), (std::vector<std::string>{"second"}));
}

// A phone may occur once among a user's parties of one kind, and an edit must not count the edited
// party against itself. A refusal for this reason sets phoneExets, which the app can tell apart
// from datadontsave.
TEST_P(PartyApiTest, PhoneIsUniquePerUser) {
    const User user = registerUser();
    const User other = registerUser();
    const std::string first = addParty(paths(), user, "a", "0100");
    const std::string second = addParty(paths(), user, "b", "0200");

    Reply reply =
        api().post(paths().add,
                   {{"name", "c"}, {"date_", ""}, {"address", ""}, {"phone", "0100"}, {"id_user", user.id}});
    EXPECT_EQ(reply.json["stat"]["phoneExets"], true);
    EXPECT_EQ(reply.json["stat"]["regestersuccess"], false);

    reply = api().post(paths().edit, {{"name", "b"},
                                      {"date_", ""},
                                      {"address", ""},
                                      {"phone", "0100"},
                                      {"id_custmer", second},
                                      {"id_user", user.id}});
    EXPECT_EQ(reply.json["stat"]["phoneExets"], true) << "edit onto a taken phone";
    reply = api().post(paths().edit, {{"name", "a2"},
                                      {"date_", ""},
                                      {"address", ""},
                                      {"phone", "0100"},
                                      {"id_custmer", first},
                                      {"id_user", user.id}});
    EXPECT_EQ(reply.json["stat"]["regestersuccess"], true) << "a party keeps its own phone";

    // Neither of these breaks the rule: another user may have the same phone, and an empty phone
    // is no phone, so several parties can go without one.
    addParty(paths(), other, "someone else's", "0100");
    addParty(paths(), user, "no phone 1", "");
    addParty(paths(), user, "no phone 2", "");
}

TEST_P(PartyApiTest, RefusesChangesToAnotherUsersParty) {
    const User owner = registerUser();
    const User intruder = registerUser();
    const std::string party = addParty(paths(), owner, "ملك المالك", "0100");
    addEntry(paths(), true, party, owner, "100");

    // The empty phone keeps the uniqueness rule out of it, so only the ownership check can refuse
    // this edit. It answers with datadontsave, not phoneExets.
    Reply reply = api().post(paths().edit, {{"name", "stolen"},
                                            {"date_", ""},
                                            {"address", ""},
                                            {"phone", ""},
                                            {"id_custmer", party},
                                            {"id_user", intruder.id}});
    EXPECT_EQ(reply.json["stat"]["datadontsave"], true) << reply.body;
    EXPECT_EQ(reply.json["stat"]["regestersuccess"], false);
    reply = api().post(paths().remove, {{"id_user", intruder.id}, {"id_custmer", party}});
    EXPECT_FALSE(deletionFlag(reply.json));
    const auto added = addEntry(paths(), true, party, intruder, "999");
    EXPECT_TRUE(added["data"].empty()) << added.dump();
    EXPECT_EQ(added["stat"]["m"], 0);

    // The replies alone don't prove that nothing was written. The party must not have moved to the
    // intruder, its name must be the old one, and the total must still be 100 rather than 1099.
    EXPECT_TRUE(list(paths(), intruder)["data"].empty());
    const auto parties = list(paths(), owner);
    ASSERT_EQ(parties["data"].size(), 1u);
    EXPECT_EQ(parties["data"][0]["name"], "ملك المالك");
    EXPECT_EQ(ledger(paths(), party)["total"]["total_mon"], 100);

    reply = api().post(paths().add,
                       {{"name", "x"}, {"date_", ""}, {"address", ""}, {"phone", ""}, {"id_user", "12345"}});
    EXPECT_EQ(reply.json["stat"]["datadontsave"], true) << "no account has this id";
}

TEST_P(PartyApiTest, SearchesByNameOrPhone) {
    const User user = registerUser();
    const User other = registerUser();
    addParty(paths(), user, "Mohamed Ali", "01001234567");
    addParty(paths(), user, "محمود حسن", "01119876543");
    addParty(paths(), user, "100% cotton_shop", "0122");
    addParty(paths(), other, "Mohamed Other", "01001234567");

    // Expected names are in the order the parties were added. The second user's Mohamed Other fits
    // several of the searches and must not turn up in any of them.
    struct Case {
        std::string field, item;
        std::vector<std::string> expected;
    } cases[] = {
        {"name", "moham", {"Mohamed Ali"}},
        {"name", "محمود", {"محمود حسن"}},
        {"name", "حسن", {"محمود حسن"}},
        {"name", "", {"Mohamed Ali", "محمود حسن", "100% cotton_shop"}},
        {"name", "%", {"100% cotton_shop"}},
        {"name", "_", {"100% cotton_shop"}},
        {"name", "nobody", {}},
        {"phone", "0100", {"Mohamed Ali"}},
        {"phone", " 9876 ", {"محمود حسن"}},
        {"phone", "01", {"Mohamed Ali", "محمود حسن", "100% cotton_shop"}},
        {"address", "x", {}},
    };
    for (const auto& c : cases) {
        const Reply reply =
            api().get(paths().search, {{"id", user.id}, {"serch", c.field}, {"item", c.item}});
        EXPECT_EQ(names(reply.json), c.expected) << c.field << " '" << c.item << "'";
    }
}

// GoogleTest applies this to the PartyApiTest tests of other source files linked into the same
// program too, so a second instantiation there would run them again. The parameters are pointers
// to the path tables, and kindName supplies the ending of each test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, PartyApiTest, ::testing::Values(&customerPaths, &supplierPaths), kindName);

// Sends a customer's id to the supplier paths and the reverse. It relies on the two kinds not
// sharing ids: if the supplier had the customer's number, the supplier path would rightly accept
// the entry.
TEST_F(ApiTest, CustomersAndSuppliersAreKeptApart) {
    const User user = registerUser();
    const std::string customer = addParty(customerPaths, user, "عميل", "0100");
    const std::string supplier = addParty(supplierPaths, user, "مورد", "0100"); // same phone, other kind
    addEntry(customerPaths, true, customer, user, "50");

    EXPECT_EQ(list(customerPaths, user)["data"].size(), 1u);
    EXPECT_EQ(list(supplierPaths, user)["data"].size(), 1u);
    EXPECT_TRUE(ledger(supplierPaths, customer)["money"].empty()) << "a customer has no supplier ledger";
    EXPECT_TRUE(addEntry(supplierPaths, true, customer, user, "5")["data"].empty());
    // The two kinds put the deletion flag in different places: suppliers under stat, customers
    // under data. It is read directly here because each call is for a known kind.
    EXPECT_EQ(api()
                  .post(supplierPaths.remove, {{"id_user", user.id}, {"id_custmer", customer}})
                  .json["stat"]["delet_user"],
              false);
    EXPECT_EQ(api()
                  .post(customerPaths.remove, {{"id_user", user.id}, {"id_custmer", supplier}})
                  .json["data"]["delet_user"],
              false);
    // Still the 50 from the start, so neither the debt of 5 nor the deletion sent through the
    // supplier paths reached the customer.
    EXPECT_EQ(ledger(customerPaths, customer)["total"]["total_mon"], 50);
}

} // namespace
} // namespace ledgora::test
