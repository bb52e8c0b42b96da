// Hostile clients on the same machine, and the outcome each attack must have.

#include "api_fixture.h"
#include "support/database_access.h"
#include "support/fake_smtp.h"
#include "support/raw_connection.h"
#include "support/wait.h"

#include <algorithm>
#include <mutex>
#include <regex>
#include <thread>
#include <unistd.h>

namespace ledgora::test {
namespace {

using namespace std::chrono_literals;

std::string registerAccount(ApiClient& client, const std::string& email, const std::string& password) {
    const auto reply =
        client.post("/api/regester", {{"email", email}, {"name", "n"}, {"password", password}});
    EXPECT_EQ(reply.json["stat"]["regestersuccess"], true) << reply.body;
    return reply.json["data"].empty() ? "" : std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
}

bool loginAccepted(ApiClient& client, const std::string& email, const std::string& password) {
    return client.post("/api/login", {{"email", email}, {"password", password}})
               .json["stat"]["loginsuccess"] == true;
}

std::string uniqueAddress(const std::string& tag) {
    static int counter = 0;
    return tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "@example.com";
}

// A client address of its own for each attack (the server trusts the loopback proxy), so that the
// per-address counts of one test never meet another's, even on one shared database.
std::string clientAddress() {
    static int counter = 0;
    return "198.51.100." + std::to_string(::getpid() % 200) + "-" + std::to_string(counter++);
}

const std::vector<std::string> behindProxy = {"--trusted-proxies", "127.0.0.1"};

TEST_F(ApiTest, RequestLineWithoutEndIsRefusedAtTheLimit) {
    RawConnection attacker(server().port(), server().caFile());
    // 16 KiB of a request line with no line end: refused once 8 KiB are in, the rest never read.
    attacker.send("GET /api/update?" + std::string(16 * 1024, 'a'));
    const std::string reply = attacker.receive(10s);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 414")) << reply.substr(0, 100);
    EXPECT_TRUE(attacker.closedWithin(5s));

    RawConnection headers(server().port(), server().caFile());
    headers.send("GET /api/update HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(9000, 'b') + "\r\n\r\n");
    const std::string refused = headers.receive(10s);
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 431")) << refused.substr(0, 100);
    EXPECT_EQ(api().get("/api/update").json["status"], "3");
}

// Slow and idle sockets hold no thread: other clients are served meanwhile, the slow ones are cut
// off at the header deadline and kept-alive ones that stay silent after a reply at the idle one
// (shortened here from their 10 s and 15 s).
TEST(AttackTest, SlowAndIdleClientsDoNotStopOthers) {
    TempDir dir;
    ServerProcess server(dir.path(), {"--header-timeout", "3s", "--idle-timeout", "3s"});
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 150; ++i) // connected, never a byte: not even the TLS handshake
        idle.push_back(std::make_unique<RawConnection>(server.port(), server.caFile(), false));
    std::vector<std::unique_ptr<RawConnection>> trickling;
    for (int i = 0; i < 50; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(server.port(), server.caFile()));
        trickling.back()->send("GET /api/update HTTP/1.1\r\nHo");
    }
    std::vector<std::unique_ptr<RawConnection>> keptAlive;
    for (int i = 0; i < 5; ++i) {
        keptAlive.push_back(std::make_unique<RawConnection>(server.port(), server.caFile()));
        keptAlive.back()->send("GET /api/update HTTP/1.1\r\nHost: localhost\r\n\r\n");
        ASSERT_NE(keptAlive.back()->receiveUntil("\"}", 10s).find("200 OK"), std::string::npos);
    }
    ApiClient client("localhost", server.port(), server.caFile());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(client.get("/api/update").json["status"], "3");
        for (auto& slow : trickling)
            slow->send("s"); // one byte now and then, never the end of the headers
    }
    // Complete headers are due within 3 s of the connection's start.
    std::size_t cut = 0;
    for (auto& slow : trickling) {
        if (slow->closedWithin(20s))
            ++cut;
    }
    EXPECT_EQ(cut, trickling.size()) << "every slow client is cut off at the header deadline";
    EXPECT_TRUE(idle.front()->closedWithin(5s)) << "and every silent one at the handshake deadline";
    std::size_t idleCut = 0;
    for (auto& kept : keptAlive) {
        if (kept->closedWithin(20s))
            ++idleCut;
    }
    EXPECT_EQ(idleCut, keptAlive.size())
        << "every kept-alive one silent after its reply at the idle deadline";
    EXPECT_EQ(client.get("/api/update").json["status"], "3");
    EXPECT_EQ(server.terminate(), 0) << server.output();
}

// A client that asks for a large reply and stops reading holds its connection only until the reply
// deadline (shortened here from its 30 s), however many TLS records the reply still had to go. The
// server takes two connections: the one that set up the ledger (idle, but kept far longer than the
// test runs), and the stalled one; a third is served once the stalled one has been cut off.
TEST(AttackTest, AReplyTheClientStopsReadingIsCutOffAtTheReplyDeadline) {
    TempDir dir;
    ServerProcess server(dir.path(),
                         {"--reply-timeout", "1s", "--idle-timeout", "120s", "--max-connections", "2"});
    ApiClient setup("localhost", server.port(), server.caFile());
    const std::string user = registerAccount(setup, uniqueAddress("stall"), "p");
    const auto added = setup.post(
        "/api/addcust", {{"name", "n"}, {"date_", ""}, {"address", ""}, {"phone", ""}, {"id_user", user}});
    const std::string party = std::to_string(added.json["data"][0]["id"].get<std::int64_t>());
    // 2,000 entries of 2,000 characters: 4 MB, far more than the socket buffers take unread.
    const std::string details(2000, 'd');
    DatabaseAccess(dir.path())
        .run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO entries (id, party_id, user_id, entry_type, amount, details, created_at, "
             "updated_at) "
             "SELECT i, ?, ?, 'debt', '1', ?, '2024-01-01T00:00:00Z', '2024-01-01T00:00:00Z' FROM n",
             {std::stoll(party), std::stoll(user), std::string_view(details)});
    ASSERT_EQ(setup.get("/api/getcus_mon", {{"id_custmer", party}}).json["money"].size(), 2000u);

    RawConnection stalled(server.port(), server.caFile());
    ASSERT_TRUE(
        stalled.send("GET /api/getcus_mon?id_custmer=" + party + " HTTP/1.1\r\nHost: localhost\r\n\r\n"));
    EXPECT_TRUE(waitUntil(
        [&] {
            try {
                return ApiClient("localhost", server.port(), server.caFile()).get("/api/update").status ==
                       200;
            } catch (const std::exception&) {
                return false; // closed at once: both connections are still open
            }
        },
        10s))
        << "the stalled connection is cut off at the reply deadline, long before the idle one";
    EXPECT_EQ(server.terminate(), 0) << server.output();
}

// Concurrent wrong passwords cannot slip past the limit together: only 10 are ever checked.
TEST(AttackTest, ConcurrentWrongLoginsAreCountedBeforeTheyAreChecked) {
    TempDir dir;
    auto server = std::make_unique<ServerProcess>(dir.path(), behindProxy);
    const std::string email = uniqueAddress("target");
    const std::string address = clientAddress();
    {
        ApiClient client("localhost", server->port(), server->caFile());
        registerAccount(client, email, "right password");
    }
    std::vector<std::thread> guessers;
    std::atomic<int> accepted{0};
    std::mutex failedLock;
    std::vector<std::string> failed;
    for (int i = 0; i < 40; ++i) {
        guessers.emplace_back([&, i] {
            // A request that fails must fail the test, not end the whole program from this thread.
            try {
                ApiClient client("localhost", server->port(), server->caFile());
                client.forwardedFor(address);
                if (loginAccepted(client, email, "guess " + std::to_string(i)))
                    ++accepted;
            } catch (const std::exception& e) {
                const std::lock_guard lock(failedLock);
                failed.emplace_back(e.what());
            }
        });
    }
    for (auto& guesser : guessers)
        guesser.join();
    ASSERT_TRUE(failed.empty()) << failed.size() << " guesses got no answer, the first: " << failed.front();
    ApiClient client("localhost", server->port(), server->caFile());
    EXPECT_FALSE(loginAccepted(client, email, "right password")) << "the limit holds after the burst";
    EXPECT_EQ(accepted, 0);

    // The refusal counts are written once a minute and at the end.
    EXPECT_EQ(server->terminate(), 0);
    const std::string log = server->output();
    std::smatch counts;
    const std::string escaped = std::regex_replace(address, std::regex(R"([.\-])"), R"(\$&)");
    ASSERT_TRUE(std::regex_search(
        log, counts,
        std::regex("from " + escaped +
                   R"( in the last minute: \d+ \(wrong password (\d+), over the limit (\d+))")))
        << log;
    EXPECT_LE(std::stoi(counts[1]), 10) << "passwords actually checked";
    EXPECT_EQ(std::stoi(counts[1]) + std::stoi(counts[2]), 40) << "the others refused before any check";
    EXPECT_EQ(log.find("guess"), std::string::npos) << "no password in the log";

    // The count survives a restart.
    server = std::make_unique<ServerProcess>(dir.path(), behindProxy);
    ApiClient again("localhost", server->port(), server->caFile());
    EXPECT_FALSE(loginAccepted(again, email, "right password")) << "a restart does not reset the limit";
}

TEST(AttackTest, WrongResetCodesPerAccountAreCappedPerDay) {
    TempDir dir;
    ServerProcess server(dir.path(), behindProxy);
    ApiClient client("localhost", server.port(), server.caFile());
    client.forwardedFor(clientAddress());
    const std::string email = uniqueAddress("codes");
    registerAccount(client, email, "p");
    const auto requestCode = [&] {
        const std::size_t from = server.outputSize();
        EXPECT_EQ(client.post("/api/resetpassword", {{"email", email}}).json["success"], true);
        return server.waitForMatch(std::regex("password reset code for [^:]+: (\\d{4})"), from).value_or("");
    };
    const auto check = [&](const std::string& code) {
        return client.post("/api/valdatecode", {{"email", email}, {"code", code}})
                   .json["stat"]["resetepass"] == true;
    };
    for (int round = 0; round < 2; ++round) { // two codes, five wrong guesses each
        const std::string code = requestCode();
        const std::string wrong = code == "0000" ? "1111" : "0000";
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(check(wrong));
    }
    const std::string code = requestCode();
    EXPECT_FALSE(check(code)) << "after 10 wrong codes today even the right one is refused";
    EXPECT_TRUE(loginAccepted(client, email, "p"));
    const std::string fresh = requestCode();
    EXPECT_TRUE(check(fresh)) << "a password login lifts it";
}

// After 30 wrong codes with no password login between them, an account takes no more codes (not
// even the right one) until its owner logs in or an operator unlocks it.
TEST(AttackTest, ThirtyWrongCodesStopResetsUntilALoginOrAnUnlock) {
    TempDir dir;
    ServerProcess server(dir.path(), behindProxy);
    struct Case {
        const char* what;
        bool byUnlock; // else by a password login
    };
    for (const Case c : {Case{"unlock command", true}, Case{"password login", false}}) {
        SCOPED_TRACE(c.what);
        ApiClient client("localhost", server.port(), server.caFile());
        client.forwardedFor(clientAddress());
        const std::string email = uniqueAddress("locked");
        const std::string id = registerAccount(client, email, "p");
        const auto requestCode = [&] {
            const std::size_t from = server.outputSize();
            const bool sent = client.post("/api/resetpassword", {{"email", email}}).json["success"] == true;
            return sent ? server.waitForMatch(std::regex("password reset code for [^:]+: (\\d{4})"), from)
                              .value_or("?")
                        : "";
        };
        const auto check = [&](const std::string& code) {
            return client.post("/api/valdatecode", {{"email", email}, {"code", code}})
                       .json["stat"]["resetepass"] == true;
        };
        // 29 wrong codes gathered over earlier days (10 a day at most).
        DatabaseAccess(dir.path()).run("UPDATE accounts SET wrong_codes = 29 WHERE id = ?", {std::stoll(id)});
        const std::string code = requestCode();
        ASSERT_EQ(code.size(), 4u);
        EXPECT_FALSE(check(code == "0000" ? "1111" : "0000")) << "the 30th wrong code";
        EXPECT_FALSE(check(code)) << "the right code is refused now";
        EXPECT_EQ(requestCode(), "") << "and no new code is sent";

        if (c.byUnlock) {
            EXPECT_EQ(runServerCommand({"unlock", "--email", "NOBODY-" + email, "--data-dir",
                                        dir.path().string(), "--db", testDatabase(dir.path())}),
                      1);
            // E-mails are compared without regard to case.
            std::string upper = email;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            EXPECT_EQ(runServerCommand({"unlock", "--email", upper, "--data-dir", dir.path().string(), "--db",
                                        testDatabase(dir.path())}),
                      0);
        } else {
            EXPECT_TRUE(loginAccepted(client, email, "p"));
        }
        const std::string fresh = requestCode();
        ASSERT_EQ(fresh.size(), 4u) << "codes are sent again";
        EXPECT_TRUE(check(fresh));
    }
}

// Neither an e-mail nor a path can write a line of its own into the log.
TEST(AttackTest, OutsideTextCannotForgeLogLines) {
    TempDir dir;
    ServerProcess server(dir.path(), {"--log-level", "debug"});
    ApiClient client("localhost", server.port(), server.caFile());
    const std::string forged = "2026-01-01T00:00:00.000000Z error forged";
    const std::string email = "evil@example.com\n" + forged + "\r\x1b[2K";
    registerAccount(client, email, "p");
    const std::size_t from = server.outputSize();
    EXPECT_EQ(client.post("/api/resetpassword", {{"email", email}}).json["success"], true);
    ASSERT_TRUE(server.waitForMatch(std::regex("password reset code for ([^\n]+)"), from)) << server.output();
    // A path may hold bytes of non-ASCII text, among them the C1 "next line" and U+2028.
    RawConnection raw(server.port(), server.caFile());
    raw.send("GET /api/update\xc2\x85" + std::string("forged\xe2\x80\xa8") +
             "line HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(raw.receiveUntil("\r\n", 10s).starts_with("HTTP/1.1 404"));
    ASSERT_TRUE(server.waitForMatch(std::regex("GET (/api/update[^\n]+) 404"), from)) << server.output();

    const std::string log = server.output();
    EXPECT_EQ(log.find("\n" + forged), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << "no terminal control reaches the log";
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_NE(log.find("evil@example.com\\n" + forged + "\\r\\x1b[2K"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /api/update\\u0085forged\\u2028line 404"), std::string::npos) << log;
    EXPECT_EQ(log.find("\xc2\x85"), std::string::npos);
}

// A mail server that does not answer holds no reply: the code is mailed once it does.
TEST(AttackTest, SilentMailServerDoesNotHoldResetReplies) {
    FakeSmtpServer smtp(0, true);
    TempDir dir;
    ServerProcess server(dir.path(), {"--smtp-url", smtp.url(), "--smtp-from", "ledgora@example.com"});
    ApiClient client("localhost", server.port(), server.caFile());
    const std::string email = uniqueAddress("mail");
    registerAccount(client, email, "p");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(client.post("/api/resetpassword", {{"email", email}}).json["success"], true);
    EXPECT_EQ(client.get("/api/update").json["status"], "3");
    EXPECT_LE(smtp.sessions(), 1) << "the mail server has not said a word yet";
    smtp.release();
    EXPECT_TRUE(waitUntil([&] { return smtp.messages().size() == 3; }));
    for (const auto& message : smtp.messages())
        EXPECT_NE(message.find("To: <" + email + ">"), std::string::npos) << message;
}

TEST(AttackTest, RegistrationsArePerAddressLimited) {
    TempDir dir;
    std::vector<std::string> args = behindProxy;
    args.insert(args.end(), {"--registrations-per-address", "3"});
    ServerProcess server(dir.path(), args);
    ApiClient flood("localhost", server.port(), server.caFile());
    flood.forwardedFor(clientAddress());
    for (int i = 0; i < 3; ++i)
        registerAccount(flood, uniqueAddress("flood"), "p");
    const auto refused =
        flood.post("/api/regester", {{"email", uniqueAddress("flood")}, {"name", "n"}, {"password", "p"}})
            .json;
    EXPECT_EQ(refused["stat"]["regestersuccess"], false);
    EXPECT_EQ(refused["stat"]["emailexets"], false);
    ApiClient other("localhost", server.port(), server.caFile());
    other.forwardedFor(clientAddress());
    registerAccount(other, uniqueAddress("other"), "p"); // another address is not held back

    // A client that writes its own X-Forwarded-For line, a new address each time, before the line its
    // proxy adds is still counted by the proxy's word.
    const std::string proxied = clientAddress();
    for (int i = 0; i < 4; ++i) {
        ApiClient spoofing("localhost", server.port(), server.caFile());
        spoofing.forwardedForLines({"203.0.113." + std::to_string(i), proxied});
        const auto reply =
            spoofing
                .post("/api/regester", {{"email", uniqueAddress("spoof")}, {"name", "n"}, {"password", "p"}})
                .json;
        EXPECT_EQ(reply["stat"]["regestersuccess"], i < 3) << "registration " << i + 1;
    }
}

// A deleted party or entry is only marked: the operator brings it back.
TEST_P(PartyApiTest, DeletedPartiesAndEntriesCanBeRestored) {
    const User user = registerUser();
    const std::string party = addParty(paths(), user, "عميل", "0100");
    const auto debt = addEntry(paths(), true, party, user, "100");
    addEntry(paths(), false, party, user, "30");
    const std::string entry = std::to_string(debt["data"][0]["id"].get<std::int64_t>());
    const std::vector<std::string> database = {"--data-dir", server().dataDir().string(), "--db",
                                               server().database()};
    const auto restore = [&](const char* what, const std::string& id) {
        std::vector<std::string> args = {"restore", what, id};
        args.insert(args.end(), database.begin(), database.end());
        return runServerCommand(args);
    };

    api().post(paths().deleteDebt, {{"id_m", entry}, {"id_custmer", party}});
    EXPECT_EQ(ledger(paths(), party)["total"]["total_mon"], 0);
    EXPECT_EQ(restore("--entry", entry), 0);
    EXPECT_EQ(restore("--entry", entry), 1) << "only a deleted entry can be restored";
    auto view = ledger(paths(), party);
    ASSERT_EQ(view["money"].size(), 1u) << "the next read sees the restored entry";
    EXPECT_EQ(view["total"]["the_difference"], 70);

    const Reply deleted = api().post(paths().remove, {{"id_user", user.id}, {"id_custmer", party}});
    EXPECT_TRUE(deletionFlag(deleted.json));
    EXPECT_TRUE(list(paths(), user)["data"].empty());
    EXPECT_TRUE(ledger(paths(), party)["money"].empty());
    EXPECT_TRUE(addEntry(paths(), true, party, user, "5")["data"].empty()) << "no entries on a deleted party";
    const std::string samePhone = addParty(paths(), user, "آخر", "0100");
    EXPECT_EQ(restore("--party", party), 1) << "refused while another party has its phone";
    api().post(paths().remove, {{"id_user", user.id}, {"id_custmer", samePhone}});

    EXPECT_EQ(restore("--party", party), 0);
    EXPECT_EQ(list(paths(), user)["data"].size(), 1u);
    view = ledger(paths(), party);
    EXPECT_EQ(view["money"].size(), 1u) << "the party comes back with its entries";
    EXPECT_EQ(view["total"]["the_difference"], 70);
}

} // namespace
} // namespace ledgora::test
