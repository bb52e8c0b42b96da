/*
 * Sends awkward input to a running server over its HTTP API and checks that it comes back
 * unchanged or is refused with the expected status and reply shape. Each test registers a user of
 * its own, and ids from the replies feed the later calls: the user owns parties, a party holds
 * entries, and the ledger reads them back. Requests go one after another through api(), so a
 * refusal that upset the connection or the server shows up in the calls after it. The cap and
 * malformed-request tests therefore end by asking /api/update.
 */
#include "api_fixture.h"

namespace ledgora::test {
namespace {

// Texts that break naive SQL, JSON or form handling; all within every field's cap.
std::vector<std::string> hostileValues() {
    return {
        "'; DROP TABLE parties; --", "Robert'); DELETE FROM accounts WHERE ('1'='1", "\" OR \"1\"=\"1",
        "%_\\ ? $1 :name @p",        "line1\nline2\r\ttab \\u0000 </script>",        "  spaces kept  ",
        "emoji 😀 and ١٢٣",
    };
}

// At most `bytes` bytes of `text`, not cutting a UTF-8 sequence.
std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    // Returning early for short text also keeps text[bytes] below inside the string.
    if (text.size() <= bytes)
        return text;
    // text[bytes] is the first byte left out. If it has the form 10xxxxxx, the cut falls inside a
    // character, so it moves back to that character's lead byte. The emoji value has 21 bytes: a
    // cut at 20 would split the last digit, so the result is 19 bytes long.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

TEST_F(ApiTest, StoresHostileValuesVerbatimInEveryField) {
    const User user = registerUser();
    for (const std::string& value : hostileValues()) {
        // The prefix doubles as the search term below, which must still be valid UTF-8 after the
        // cut.
        const std::string shortName = utf8Prefix(value, 20);
        SCOPED_TRACE(shortName);
        // The hostile text becomes part of the address too, and the unique tail lets each value
        // register an account of its own.
        const std::string email = value + uniqueEmail();
        Reply reply = api().post("/api/regester", {{"email", email}, {"name", value}, {"password", value}});
        ASSERT_EQ(reply.json["stat"]["regestersuccess"], true) << reply.status;
        EXPECT_EQ(reply.json["data"][0]["name"], value);
        EXPECT_EQ(reply.json["data"][0]["email"], email);
        reply = api().post("/api/login", {{"email", email}, {"password", value}});
        EXPECT_EQ(reply.json["stat"]["loginsuccess"], true);

        // The parties go to the user made before the loop, not to the account just registered, so
        // that the lists at the end can be counted.
        for (const PartyPaths* paths : {&customerPaths, &supplierPaths}) {
            reply = api().post(paths->add, {{"name", value},
                                            {"date_", value},
                                            {"address", value},
                                            {"phone", value},
                                            {"id_user", user.id}});
            // A failed add stops the test here, because the next lines read data[0] and its id.
            ASSERT_EQ(reply.json["stat"]["regestersuccess"], true) << reply.body.substr(0, 200);
            const auto& party = reply.json["data"][0];
            EXPECT_EQ(party["name"], value);
            EXPECT_EQ(party["date_"], value);
            EXPECT_EQ(party["address"], value);
            EXPECT_EQ(party["phone"], value);
            const std::string partyId = std::to_string(party["id"].get<std::int64_t>());

            // One entry of each kind, with the hostile text as both amount and detail: amounts are
            // kept as text and come back as sent.
            addEntry(*paths, true, partyId, user, value, value);
            addEntry(*paths, false, partyId, user, value, value);
            const auto view = ledger(*paths, partyId);
            ASSERT_EQ(view["money"].size(), 1u);
            EXPECT_EQ(view["money"][0]["mone_cunt"], value);
            EXPECT_EQ(view["money"][0]["detels"], value);
            EXPECT_EQ(view["reimbursement"][0]["mone_proses"], value);
            EXPECT_EQ(view["reimbursement"][0]["detels"], value);

            // Searches by the beginning of the name, so wildcards, quotes and placeholders in the
            // term must not break the query or hide the match.
            const auto found =
                api().get(paths->search, {{"id", user.id}, {"serch", "name"}, {"item", shortName}});
            EXPECT_EQ(found.status, 200);
            EXPECT_FALSE(found.json["data"].empty()) << "search finds the stored text";
        }
    }
    // Every party stored, nothing dropped or altered.
    EXPECT_EQ(list(customerPaths, user)["data"].size(), hostileValues().size());
    // Seven values, each stored once per party kind, give seven rows in either list.
    EXPECT_EQ(list(supplierPaths, user)["data"].size(), hostileValues().size());
}

// `count` characters of Arabic text (two bytes each in UTF-8).
std::string arabicText(std::size_t count) {
    // Each seventh character is a one-byte space, so 50 characters take 43 * 2 + 7 = 93 bytes. A
    // cap counted in bytes would refuse text that is within the cap in characters.
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += i % 7 == 6 ? " " : "د";
    return text;
}

TEST_F(ApiTest, StoresFieldsUpToTheirCapAndRefusesLongerOnesWithoutABody) {
    const User user = registerUser();
    const std::string party = addParty(customerPaths, user, "p", "");
    // Short values that the server accepts, so that a refusal can only be due to the one field a
    // case replaces.
    const Fields partyForm{
        {"name", "n"}, {"date_", "d"}, {"address", "a"}, {"phone", ""}, {"id_user", user.id}};
    // Carries both amount fields, so one form serves the debt route and the repayment route.
    const Fields entryForm{{"detels", "d"},
                           {"mone_cunt", "1"},
                           {"mone_proses", "1"},
                           {"id_custmer", party},
                           {"id_user", user.id}};
    // The party or entry form with `field` set to `value`.
    const auto formWith = [&](bool entry, const std::string& field, const std::string& value) {
        // Works on a copy, so a long value from one case does not leak into the next.
        Fields form = entry ? entryForm : partyForm;
        for (auto& [key, text] : form) {
            if (key == field)
                text = value;
        }
        return form;
    };
    // The cap is in characters. An empty `echoed` belongs to the route whose at-cap post is
    // skipped below.
    struct Case {
        std::string path, field;
        std::size_t cap;
        bool entry;
        std::string echoed; // where the stored value comes back in the reply
    } cases[] = {
        {"/api/addcust", "name", 200, false, "name"},
        {"/api/addmord", "address", 500, false, "address"},
        {"/api/addcust", "phone", 50, false, "phone"},
        {"/api/cust_mon", "detels", 2000, true, "detels"},
        {"/api/cust_mon", "mone_cunt", 50, true, "mone_cunt"},
        {"/api/mord_reimbursement", "mone_proses", 50, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.field);
        const std::string atCap = arabicText(c.cap);
        const auto form = formWith(c.entry, c.field, atCap);
        // The entry form names a customer, while this is a supplier route, so just the refusal of
        // the longer value is checked here.
        if (c.path != "/api/mord_reimbursement") {
            const Reply stored = api().post(c.path, form);
            ASSERT_EQ(stored.status, 200) << stored.body.substr(0, 200);
            ASSERT_EQ(stored.json["data"].size(), 1u) << stored.body.substr(0, 200);
            EXPECT_EQ(stored.json["data"][0][c.echoed], atCap);
        }
        const std::string over = arabicText(c.cap + 1);
        // One character over the cap is enough: 201 for a name that was stored at 200.
        const Reply refused = api().post(c.path, formWith(c.entry, c.field, over));
        EXPECT_EQ(refused.status, 413);
        EXPECT_EQ(refused.body, "") << "no JSON: the client takes it for a failed request";
    }
    // Registration has the same limit on its name as the party form.
    const Reply account =
        api().post("/api/regester", {{"email", uniqueEmail()}, {"name", arabicText(201)}, {"password", "p"}});
    EXPECT_EQ(account.status, 413);
    EXPECT_EQ(api().get("/api/update").json["status"], "3") << "still serving on the same connection";
}

TEST_F(ApiTest, AnswersMalformedRequestsWithoutFailing) {
    const User user = registerUser();
    const std::string party = addParty(customerPaths, user, "p", "");
    struct Case {
        std::string method, target, body, contentType;
        int status;
    } cases[] = {
        {"GET", "/api/login", "", "", 405},
        {"POST", "/api/getAllcus", "id_user=1", "application/x-www-form-urlencoded", 405},
        {"PUT", "/api/login", "email=a", "application/x-www-form-urlencoded", 405},
        {"DELETE", "/api/delet_cus", "x=1", "application/x-www-form-urlencoded", 405},
        {"POST", "/api/login", "email=%zz&password=x", "application/x-www-form-urlencoded", 400},
        {"POST", "/api/login", "email=%C3%28", "application/x-www-form-urlencoded", 400},
        {"POST", "/api/login", "email=a%00b", "application/x-www-form-urlencoded", 400},
        {"POST", "/api/login", "email=a%", "application/x-www-form-urlencoded", 400},
        {"GET", "/api/getAllcus?id_user=%G1", "", "", 400},
        {"POST", "/api/login", R"({"email":"a"})", "application/json", 415},
        {"POST", "/api/login", "--b\r\n", "multipart/form-data; boundary=b", 415},
        {"POST", "/api/login", std::string(2 * 1024 * 1024, 'a'), "application/x-www-form-urlencoded", 413},
        {"GET", "/api/unknown", "", "", 404},
        {"GET", "/", "", "", 404},
    };
    // The cases cover a wrong method (405), broken percent-encoding, invalid UTF-8 or a zero byte
    // (400), a body that is not a URL-encoded form (415), an oversized body (413) and an unknown
    // path (404).
    for (const auto& c : cases) {
        // One kept-alive connection throughout: each refusal leaves it usable or closed, never out of step.
        const Reply reply = api().raw(c.method, c.target, c.body, c.contentType);
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.target.substr(0, 40);
        // These refusals carry a JSON object, unlike the empty reply to a field over its cap. That
        // holds for the 413 of the 2 MiB body as well.
        EXPECT_TRUE(reply.json.is_object())
            << c.method << " " << c.target.substr(0, 40) << ": " << reply.body;
    }

    // Requests without their fields are refusals in the route's own shape.
    EXPECT_EQ(api().post("/api/login", {}).json["stat"]["loginsuccess"], false);
    // The failure flags differ by route: datadontsave turns true, delet_user turns false and sits
    // under data for one delete route but under stat for the others. Clients read these exact
    // places.
    EXPECT_EQ(api().post("/api/addcust", {}).json["stat"]["datadontsave"], true);
    EXPECT_EQ(api().post("/api/delet_cus", {}).json["data"]["delet_user"], false);
    EXPECT_EQ(api().post("/api/delet_mord", {}).json["stat"]["delet_user"], false);
    EXPECT_EQ(api().post("/api/cust_mon", {}).json["stat"]["m"], 0);
    EXPECT_EQ(api().post("/api/delet_cus_mon", {}).json["stat"]["delet_user"], false);
    EXPECT_TRUE(api().get("/api/getAllcus").json["data"].empty());
    EXPECT_EQ(api().get("/api/getcus_mon").json["total"]["total_mon"], 0);

    // Ids that are not plain decimal ids below 2^53 name nothing.
    const std::vector<std::string> badIds = {" " + party,
                                             party + " ",
                                             "+" + party,
                                             party + ".0",
                                             "0x1F",
                                             "-1",
                                             "0",
                                             "9007199254740993",
                                             "99999999999999999999999",
                                             "1e3"};
    // A lenient parser would read several of these as a real id, such as the padded ones or 1e3 as
    // 1000. 9007199254740993 is 2^53 + 1, which a double would round to its neighbour.
    for (const std::string& id : badIds) {
        EXPECT_TRUE(api().get(customerPaths.ledger, {{"id_custmer", id}}).json["money"].empty()) << id;
        EXPECT_TRUE(addEntry(customerPaths, true, id, user, "1")["data"].empty()) << id;
    }
    // Had one of the variants of the real id been accepted, its entry of 1 would show in this
    // total.
    EXPECT_EQ(ledger(customerPaths, party)["total"]["total_mon"], 0);
    EXPECT_EQ(api().get("/api/update").json["status"], "3") << "still serving";
}

} // namespace
} // namespace ledgora::test
