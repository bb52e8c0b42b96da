/*
 * Drives the account endpoints over HTTP against a running server: registration, login, password
 * reset by code, the update check and the animation files. The reset tests get their code from the
 * server's log, then pass it through the validation call before setting a new password. Each test
 * registers accounts under fresh addresses, so the tests can share one server.
 */
#include "api_fixture.h"

#include <regex>

namespace ledgora::test {
namespace {

// Adds the two steps of the reset flow that several tests repeat: asking for a code and checking
// one.
class AccountApiTest : public ApiTest {
protected:
    // Asks for a reset code and reads it from the server log (no SMTP in tests), from the line of
    // this e-mail (the server may serve other tests at once).
    std::string requestCode(const std::string& email) {
        // The log position is taken before the request, so that the search covers only what is
        // logged from here on and an older code for the same address is not picked up.
        const std::size_t logSize = server().outputSize();
        const Reply reply = api().post("/api/resetpassword", {{"email", email}});
        EXPECT_EQ(reply.json["success"], true) << reply.body;
        EXPECT_EQ(reply.json["emailexets"], false) << reply.body;
        const std::string escaped = std::regex_replace(email, std::regex(R"([.+\-])"), R"(\$&)");
        const auto code = server().waitForMatch(
            std::regex("password reset code for " + escaped + ": (\\d{4})", std::regex::icase), logSize);
        EXPECT_TRUE(code) << server().output();
        // A missing code has already failed the expectation above, which does not stop the test;
        // the caller then gets an empty string.
        return code.value_or("");
    }

    // Returns the whole reply without checking it, because callers expect refusals as well as
    // successes.
    nlohmann::json checkCode(const std::string& email, const std::string& code) {
        return api().post("/api/valdatecode", {{"email", email}, {"code", code}}).json;
    }
};

// A failed ASSERT leaves only this helper, not the test that called it.
void expectAccountRecord(const nlohmann::json& record, const std::string& name, const std::string& email) {
    ASSERT_TRUE(record.is_object());
    ASSERT_TRUE(record["id"].is_number_integer());
    EXPECT_GT(record["id"].get<std::int64_t>(), 0);
    // Below 2^53 a whole number is exact in a double, so clients that read JSON numbers as doubles
    // keep the id intact.
    EXPECT_LT(record["id"].get<std::int64_t>(), std::int64_t{1} << 53);
    EXPECT_EQ(record["name"], name);
    EXPECT_EQ(record["email"], email);
    EXPECT_FALSE(record.contains("password_")) << "the password hash never leaves the server";
    EXPECT_FALSE(record.contains("password"));
}

// Non-ASCII names and passwords must survive the trip through the form, the storage and the JSON
// reply.
TEST_F(AccountApiTest, RegistersOnceAndLogsIn) {
    const std::string email = uniqueEmail("Trader");
    Reply reply =
        api().post("/api/regester", {{"email", email}, {"name", "محمد التاجر"}, {"password", "كلمة سر"}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
    EXPECT_EQ(reply.json["stat"]["regestersuccess"], true);
    EXPECT_EQ(reply.json["stat"]["emailexets"], false);
    expectAccountRecord(reply.json["data"][0], "محمد التاجر", email);
    const auto id = reply.json["data"][0]["id"];

    std::string upper = email;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    reply = api().post("/api/regester", {{"email", upper}, {"name", "x"}, {"password", "y"}});
    EXPECT_EQ(reply.json["stat"]["emailexets"], true) << "e-mails are taken without regard to case";
    EXPECT_EQ(reply.json["stat"]["regestersuccess"], false);
    EXPECT_TRUE(reply.json["data"].empty());

    reply = api().post("/api/login", {{"email", upper}, {"password", "كلمة سر"}});
    EXPECT_EQ(reply.json["stat"]["loginsuccess"], true) << reply.body;
    EXPECT_NE(reply.json["message"], "nooo");
    // The record shows the address as it was first registered, not as it was typed at login.
    expectAccountRecord(reply.json["data"][0], "محمد التاجر", email);
    EXPECT_EQ(reply.json["data"][0]["id"], id);
}

TEST_F(AccountApiTest, RefusesLoginsAndRegistrationsThatDoNotHold) {
    const User user = registerUser();
    // A wrong password, an empty password, an unknown address and an empty form must all give the
    // same answer, so the reply does not tell whether the address exists.
    struct Case {
        std::string email, password;
    } refusedLogins[] = {
        {user.email, "wrong"}, {user.email, ""}, {uniqueEmail("nobody"), user.password}, {"", ""}};
    for (const auto& c : refusedLogins) {
        const Reply reply = api().post("/api/login", {{"email", c.email}, {"password", c.password}});
        EXPECT_EQ(reply.json["stat"]["loginsuccess"], false) << c.email << " / " << c.password;
        EXPECT_EQ(reply.json["message"], "nooo");
    }
    // An empty address or password is refused with "emailexets" false, which keeps this refusal
    // distinct from that of a taken address.
    for (const Fields& form : {Fields{{"email", ""}, {"name", "n"}, {"password", "p"}},
                               Fields{{"email", uniqueEmail()}, {"name", "n"}, {"password", ""}}}) {
        const Reply reply = api().post("/api/regester", form);
        EXPECT_EQ(reply.json["stat"]["regestersuccess"], false) << reply.body;
        EXPECT_EQ(reply.json["stat"]["emailexets"], false) << reply.body;
    }
}

// Walks the whole reset in order: request, wrong code, right code, new password, login. Each step
// depends on the state the server kept from the one before.
TEST_F(AccountApiTest, ResetsPasswordThroughAValidatedCode) {
    const User user = registerUser("سارة");
    const Reply unknown = api().post("/api/resetpassword", {{"email", uniqueEmail("unknown")}});
    EXPECT_EQ(unknown.json["message"], "nooo");
    EXPECT_NE(unknown.json["success"], true);

    const std::string code = requestCode(user.email);
    ASSERT_EQ(code.size(), 4u);
    // Picks a code that is sure to differ from the real one, even when that happens to be "0000".
    const std::string wrong = code == "0000" ? "1111" : "0000";
    // A single wrong try must not use up the code, since the right one is accepted next.
    EXPECT_EQ(checkCode(user.email, wrong)["stat"]["resetepass"], false);

    const auto accepted = checkCode(user.email, code);
    EXPECT_EQ(accepted["stat"]["resetepass"], true) << accepted.dump();
    expectAccountRecord(accepted["data"][0], "سارة", user.email);
    EXPECT_EQ(std::to_string(accepted["data"][0]["id"].get<std::int64_t>()), user.id);
    EXPECT_EQ(checkCode(user.email, code)["stat"]["resetepass"], false) << "a code serves once";

    // The code is not sent again: the server has to remember that this account validated one.
    Reply reply = api().post("/api/setNewPassword", {{"id", user.id}, {"password", "new secret"}});
    EXPECT_EQ(reply.json["stat"]["resetepass"], true) << reply.body;
    reply = api().post("/api/setNewPassword", {{"id", user.id}, {"password", "third"}});
    EXPECT_EQ(reply.json["stat"]["resetepass"], false) << "one validated code allows one new password";

    EXPECT_EQ(api()
                  .post("/api/login", {{"email", user.email}, {"password", "new secret"}})
                  .json["stat"]["loginsuccess"],
              true);
    // user.password still holds the password from registration, which must have stopped working.
    EXPECT_EQ(api()
                  .post("/api/login", {{"email", user.email}, {"password", user.password}})
                  .json["stat"]["loginsuccess"],
              false);
}

// Only the second account validates a code; the first one's id, an empty id and a non-numeric id
// must all be refused.
TEST_F(AccountApiTest, NewPasswordNeedsAValidatedCodeOfThatAccount) {
    const User victim = registerUser();
    const User other = registerUser();
    const std::string code = requestCode(other.email);
    ASSERT_EQ(checkCode(other.email, code)["stat"]["resetepass"], true);

    for (const std::string& id : {victim.id, std::string(""), std::string("abc")}) {
        const Reply reply = api().post("/api/setNewPassword", {{"id", id}, {"password", "taken over"}});
        EXPECT_EQ(reply.json["stat"]["resetepass"], false) << "id " << id;
        EXPECT_EQ(reply.json["message"], "nooo");
    }
    // The old password still opens the account, so the refused calls changed nothing.
    EXPECT_EQ(api()
                  .post("/api/login", {{"email", victim.email}, {"password", victim.password}})
                  .json["stat"]["loginsuccess"],
              true);
}

TEST_F(AccountApiTest, CodeIsBurntAfterFiveWrongTries) {
    const User user = registerUser();
    const std::string code = requestCode(user.email);
    const std::string wrong = code == "0000" ? "1111" : "0000";
    // Five wrong tries use up the code, so the right one sent as the sixth try is refused too.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(checkCode(user.email, wrong)["stat"]["resetepass"], false);
    EXPECT_EQ(checkCode(user.email, code)["stat"]["resetepass"], false)
        << "the right code after five wrong ones";

    // Requesting again must also clear the count of wrong tries, or this first check would fail.
    const std::string fresh = requestCode(user.email);
    EXPECT_EQ(checkCode(user.email, fresh)["stat"]["resetepass"], true) << "a new code starts afresh";
}

TEST_F(AccountApiTest, UpdateCheckAndAnimations) {
    const Reply update = api().get("/api/update");
    // Compares the whole object, so an extra field fails the test as well as a changed value.
    EXPECT_EQ(update.json, nlohmann::json::parse(R"({"status":"3"})"));

    for (const char* path : {"/anim/customers.json", "/anim/suppliers.json"}) {
        const Reply animation = api().get(path);
        EXPECT_EQ(animation.status, 200) << path;
        EXPECT_EQ(animation.contentType, "application/json; charset=utf-8");
        // Stops here if the body is not an object, because the lookups by key below would throw.
        ASSERT_TRUE(animation.json.is_object()) << path;
        EXPECT_TRUE(animation.json["v"].is_string());
        EXPECT_GT(animation.json["op"].get<double>(), animation.json["ip"].get<double>());
        EXPECT_FALSE(animation.json["layers"].empty());
    }
}

} // namespace
} // namespace ledgora::test
