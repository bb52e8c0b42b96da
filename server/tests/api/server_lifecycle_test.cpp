#include "support/api_client.h"
#include "support/database_access.h"
#include "support/raw_connection.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace ledgora::test {
namespace {

// A file that cannot be opened gives empty text, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServerLifecycleTest, ServesBothLoopbackNamesWithItsDevelopmentCaAndStopsCleanly) {
    TempDir dir;
    std::string caText;
    {
        // An unusual release number, so the reply proves that the option reached the server.
        ServerProcess server(dir.path(), {"--release", "9"});
        ASSERT_EQ(server.caFile(), dir.path() / "dev-ca.pem");
        // Read while the first server is up, to compare with the file the second one leaves in the
        // same folder.
        caText = readFile(server.caFile());
        for (const char* host : {"localhost", "127.0.0.1"}) {
            ApiClient client(host, server.port(), server.caFile());
            EXPECT_EQ(client.get("/api/update").json["status"], "9") << host;
        }
        EXPECT_EQ(server.terminate(), 0) << server.output();
    }
    // Starts on the same folder after the first process has ended, and must reuse the CA there
    // instead of making a new one.
    ServerProcess again(dir.path());
    EXPECT_EQ(readFile(again.caFile()), caText) << "the CA the client trusts survives a restart";
    EXPECT_EQ(again.terminate(), 0);
}

TEST(ServerLifecycleTest, RefusesCertificatesFromAnotherCa) {
    TempDir dir;
    TempDir otherDir;
    ServerProcess server(dir.path());
    ServerProcess other(otherDir.path());
    // Talks to the first server but trusts the CA of the second. Each folder gets its own CA, so
    // the connection must fail with an exception before there is a reply.
    ApiClient client("localhost", server.port(), other.caFile());
    EXPECT_THROW(client.get("/api/update"), std::runtime_error);
}

TEST(ServerLifecycleTest, LimitsFailedLoginsPerEmail) {
    TempDir dir;
    // Debug level makes the log as talkative as this test needs: the search for passwords at the
    // end covers those messages too.
    ServerProcess server(dir.path(), {"--log-level", "debug"});
    ApiClient client("localhost", server.port(), server.caFile());
    const std::string email = "limited-" + std::to_string(::getpid()) + "@example.com";
    const std::string other = "free-" + std::to_string(::getpid()) + "@example.com";
    // Both accounts have the same password, so the e-mail is what tells the refused login from the
    // accepted one.
    for (const std::string& address : {email, other})
        ASSERT_EQ(client.post("/api/regester", {{"email", address}, {"name", "n"}, {"password", "right"}})
                      .json["stat"]["regestersuccess"],
                  true);
    // Uses up the limit of 10 wrong passwords for one address.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(
            client.post("/api/login", {{"email", email}, {"password", "guess"}}).json["stat"]["loginsuccess"],
            false);
    const auto refused = client.post("/api/login", {{"email", email}, {"password", "right"}}).json;
    EXPECT_EQ(refused["stat"]["loginsuccess"], false)
        << "the right password is refused while the limit holds";
    EXPECT_EQ(refused["message"], "nooo");
    // Same client, same moment, other e-mail: the limit follows the account, not the caller's
    // address.
    EXPECT_EQ(
        client.post("/api/login", {{"email", other}, {"password", "right"}}).json["stat"]["loginsuccess"],
        true);

    // The search is for bare words, so keep "guess" and "right" out of the e-mail addresses above,
    // or a logged address would count as a password.
    const auto log = server.output();
    EXPECT_EQ(log.find("guess"), std::string::npos) << "no password in the log";
    EXPECT_EQ(log.find("right"), std::string::npos) << "no password in the log";
}

// A new hash is made at the cost set; a stored hash is checked at the cost it names, so an operator
// may change the cost without locking anyone out.
TEST(ServerLifecycleTest, HashesAtTheCostSetAndChecksEachHashAtItsOwn) {
    TempDir dir;
    const std::string email = "cost-" + std::to_string(::getpid()) + "@example.com";
    const auto login = [&](ServerProcess& server, const std::string& password) {
        ApiClient client("localhost", server.port(), server.caFile());
        return client.post("/api/login", {{"email", email}, {"password", password}})
            .json["stat"]["loginsuccess"];
    };
    {
        ServerProcess server(dir.path(), {"--password-hash-memory", "16KiB", "--password-hash-passes", "3"});
        ApiClient client("localhost", server.port(), server.caFile());
        ASSERT_EQ(client.post("/api/regester", {{"email", email}, {"name", "n"}, {"password", "right"}})
                      .json["stat"]["regestersuccess"],
                  true);
        const auto rows = DatabaseAccess(dir.path()).run("SELECT password_hash FROM accounts");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows.text(0, 0).starts_with("$argon2id$v=19$m=16,t=3,p=1$")) << rows.text(0, 0);
        EXPECT_EQ(server.terminate(), 0);
    }
    ServerProcess cheaper(dir.path()); // the suites' own least cost
    EXPECT_EQ(login(cheaper, "right"), true);
    EXPECT_EQ(login(cheaper, "wrong"), false);
}

TEST(ServerLifecycleTest, KeepsItsFolderAndFilesToItsOwner) {
    TempDir dir;
    // Neither level exists yet, so the server has to make both, and the loop below checks the
    // parent as well as the data folder.
    const auto data = dir.path() / "new" / "data";
    {
        ServerProcess server(data);
        ApiClient client("localhost", server.port(), server.caFile());
        ASSERT_EQ(
            client.post("/api/regester", {{"email", "files@example.com"}, {"name", "n"}, {"password", "p"}})
                .json["stat"]["regestersuccess"],
            true);
        EXPECT_EQ(server.terminate(), 0);
    }
    // An operator command on a folder that does not exist yet makes it the same way.
    const auto commandData = dir.path() / "command";
    // The command fails with 1 because there is no such account, yet it has to have made its
    // folder by then.
    EXPECT_EQ(
        runServerCommand({"unlock", "--email", "nobody@example.com", "--data-dir", commandData.string()}), 1);

    std::size_t files = 0;
    for (const auto& folder : {dir.path() / "new", data, commandData}) {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            struct stat info {};
            ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
            // Folders need the execute bit to be entered, hence 0700 against 0600 for files. The
            // mask 07777 also takes in the setuid, setgid and sticky bits, so none of those may be
            // set.
            const unsigned expected = entry.is_directory() ? 0700 : 0600;
            EXPECT_EQ(info.st_mode & 07777, expected) << entry.path();
            files += entry.is_regular_file();
        }
    }
    // Guards against a loop that passes because it found nothing to check.
    EXPECT_TRUE(std::filesystem::exists(data / "server-secret"));
    EXPECT_GE(files, 4u) << "CA, certificate, key and secret at least";
}

// On a stop, connections that wait for a request (silent, idle after a reply, or still sending
// headers) are closed at once; a request whose headers are in gets up to the grace period.
TEST(ServerLifecycleTest, StopClosesWaitingConnectionsAtOnceAndLetsRequestsFinishWithinTheGrace) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        bool lockFreedAfterStop; // else the request stays stuck past the grace period
        const char* grace;       // the stuck request is waited out: a short one
    };
    // Both runs bring a write to a standstill behind a database lock and then ask for a stop. They
    // differ in whether the lock is freed within the grace period, 5 s in the first run, or held
    // beyond it, 2 s in the second.
    for (const Case c : {Case{"request finishes", true, "5s"}, Case{"request stuck", false, "2s"}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ServerProcess server(dir.path(), {"--shutdown-grace", c.grace});
        ApiClient client("localhost", server.port(), server.caFile());
        const std::string email = "stop-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(c.lockFreedAfterStop) + "@example.com";
        const auto registered =
            client.post("/api/regester", {{"email", email}, {"name", "n"}, {"password", "p"}});
        ASSERT_EQ(registered.json["data"].size(), 1u) << registered.body;
        const std::string user = std::to_string(registered.json["data"][0]["id"].get<std::int64_t>());

        RawConnection silent(server.port(), server.caFile());
        RawConnection slow(server.port(), server.caFile());
        // Breaks off inside the second header line, so the server is still waiting for the rest of
        // the headers.
        slow.send("GET /api/update HTTP/1.1\r\nHo");
        RawConnection idle(server.port(), server.caFile());
        idle.send("GET /api/update HTTP/1.1\r\nHost: localhost\r\n\r\n");
        // Waits for the end of the JSON body, so the reply is complete and the connection really
        // is idle when the stop comes.
        ASSERT_NE(idle.receiveUntil("\"}", 10s).find("200 OK"), std::string::npos);

        DatabaseAccess database(dir.path());
        // Must be taken after the registration above, which writes to the same database, and
        // before the request that is meant to get stuck.
        database.holdPartyWriteLock();
        // Encoded before the headers go out, because they announce its length.
        const std::string body = formEncode(
            {{"name", "stuck"}, {"date_", ""}, {"address", ""}, {"phone", "0100"}, {"id_user", user}});
        RawConnection writer(server.port(), server.caFile());
        // Expect: 100-continue splits the request in two, so the stop can be placed exactly
        // between headers and body.
        writer.send("POST /api/addcust HTTP/1.1\r\nHost: localhost\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n"
                    "Content-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n");
        // The interim reply proves the server has the request's headers before the stop comes.
        ASSERT_NE(writer.receiveUntil("\r\n\r\n", 10s).find("100 Continue"), std::string::npos);

        // Only asks for the stop and goes on, since the connections have to be watched while the
        // server shuts down. The exit is awaited further down.
        server.requestStop();
        EXPECT_TRUE(silent.closedWithin(20s));
        EXPECT_TRUE(slow.closedWithin(20s));
        EXPECT_TRUE(idle.closedWithin(20s));
        // The stop has been taken; the body of the request in flight comes only now.
        EXPECT_TRUE(writer.send(body));
        if (c.lockFreedAfterStop) {
            // Still within the grace period: the waiting ones went first, the write is not cut off.
            database.releaseWriteLock();
            // The write goes through once the lock is free, and its client gets a full reply
            // although the server is stopping.
            const std::string reply = writer.receive(20s);
            EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
            EXPECT_NE(reply.find("\"regestersuccess\":true"), std::string::npos) << reply;
            EXPECT_EQ(server.exitWithin(20s), 0) << server.output();
        } else {
            // The lock is still held here, so the write cannot have finished: the exit shows that
            // the grace period ended the wait. The code is 0 even so.
            EXPECT_EQ(server.exitWithin(30s), 0) << "the stop does not wait for the stuck request";
            EXPECT_EQ(writer.receive(5s), "") << "cut off without a reply";
            // Freed after the server has gone. Any earlier, and the stuck request could have
            // completed and been answered.
            database.releaseWriteLock();
        }
    }
}

// Writes through one server, reads through the other after it has kept its replies, in turns.
void expectFreshAcrossServers(const std::vector<std::string>& secondOptions) {
    TempDir dir;
    ServerProcess first(dir.path());
    ServerProcess second(dir.path(), secondOptions);
    ApiClient a("localhost", first.port(), first.caFile());
    ApiClient b("localhost", second.port(), second.caFile());

    auto reply = a.post("/api/regester", {{"email", "shared-" + std::to_string(::getpid()) + "@example.com"},
                                          {"name", "n"},
                                          {"password", "p"}});
    const std::string user = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
    reply = a.post("/api/addcust",
                   {{"name", "one"}, {"date_", ""}, {"address", ""}, {"phone", ""}, {"id_user", user}});
    const std::string party = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());

    for (int round = 1; round <= 3; ++round) {
        ApiClient& writer = round % 2 ? a : b;
        ApiClient& reader = round % 2 ? b : a;
        EXPECT_EQ(reader.get("/api/getAllcus", {{"id_user", user}}).json["data"].size(), std::size_t(round));
        const auto before = reader.get("/api/getcus_mon", {{"id_custmer", party}}).json["total"]["total_mon"];
        EXPECT_EQ(before, 10 * (round - 1));
        writer.post("/api/cust_mon",
                    {{"detels", ""}, {"mone_cunt", "10"}, {"id_custmer", party}, {"id_user", user}});
        writer.post("/api/addcust", {{"name", "p" + std::to_string(round)},
                                     {"date_", ""},
                                     {"address", ""},
                                     {"phone", ""},
                                     {"id_user", user}});
        EXPECT_EQ(reader.get("/api/getcus_mon", {{"id_custmer", party}}).json["total"]["total_mon"],
                  10 * round)
            << "round " << round;
    }
    const auto view = b.get("/api/getcus_mon", {{"id_custmer", party}}).json;
    const std::string entry = std::to_string(view["money"][0]["id"].get<std::int64_t>());
    a.post("/api/delet_cus_mon", {{"id_m", entry}, {"id_custmer", party}});
    EXPECT_EQ(b.get("/api/getcus_mon", {{"id_custmer", party}}).json["money"].size(), 2u);
    a.post("/api/delet_cus", {{"id_user", user}, {"id_custmer", party}});
    EXPECT_TRUE(b.get("/api/getcus_mon", {{"id_custmer", party}}).json["money"].empty());
    EXPECT_EQ(b.get("/api/getAllcus", {{"id_user", user}}).json["data"].size(), 3u);
}

// Two servers on one database: replies one of them keeps in memory never hide the other's writes.
// The second server also runs on a single I/O thread, which then serves every read of it: on SQLite
// it reads each revision on that thread's own long-lived connection, so a connection that kept an
// old view of the file would show here.
TEST(ServerLifecycleTest, ReadsStayFreshWhenAnotherServerWritesTheSameDatabase) {
    for (const std::vector<std::string>& secondOptions : {std::vector<std::string>{}, {"--threads", "1"}}) {
        SCOPED_TRACE(secondOptions.empty() ? "second server as started by default"
                                           : "second server on one thread");
        expectFreshAcrossServers(secondOptions);
    }
}

} // namespace
} // namespace ledgora::test
