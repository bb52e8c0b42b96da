// The wire form of requests and the handling of replies, against a real HTTPS server in-process.
#include "Overrides.h"
#include "Sync.h"
#include "TestSession.h"
#include "core/net/Backend.h"
#include "core/net/BackendError.h"
#include "core/net/Clients.h"
#include "core/net/FormEncoding.h"
#include "core/net/JsonDecode.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <gtest/gtest.h>

using backend::Fields;
using backend::ReplyDocument;

namespace {

// The static is built on the first call and lives until the program ends, so the tests that use it
// share one client and whatever connections it keeps. Tests that count clients make their own
// instead.
backend::SharedClient& client() {
    static backend::SharedClient shared;
    return shared;
}

// Runs the request to its end before returning, so a test reads like straight-line code. A failed
// request comes out of this call as a thrown BackendError.
ReplyDocument getSync(const QString& path, Fields query = {}) {
    return runSync(backend::get(client().get(), path, std::move(query)));
}

// Any other exception type passes through and fails the test by itself.
template <typename F> BackendError::Kind failureOf(F&& f) {
    try {
        f();
    } catch (const BackendError& e) {
        return e.kind();
    }
    // The return below is only there because a value is needed. It equals what several tests
    // expect, so without this recorded failure a request that wrongly succeeded would pass their
    // comparison.
    ADD_FAILURE() << "no failure";
    return BackendError::Kind::Transport;
}

} // namespace

TEST(FormEncoding, EncodesEachCharacterClassTheFormWay) {
    struct Case {
        QString value;
        QByteArray wire;
    } cases[] = {
        {"a b", "a+b"},
        {QString::fromUtf8("أ"), "%D8%A3"},
        {"&", "%26"},
        {"=", "%3D"},
        {"+", "%2B"},
        {"%", "%25"},
        {"", ""},
        {"Az09*-._", "Az09*-._"},
        {"~/?#", "%7E%2F%3F%23"},
    };
    // Each value travels as the single field "k", so the empty value must still leave "k=" on the
    // wire.
    for (const auto& c : cases)
        EXPECT_EQ(backend::encodeFields({{"k", c.value}}), "k=" + c.wire) << c.value.toStdString();
    // Fields keep the order they were given in, here z, a, m, and are not sorted; an empty value
    // keeps its name and equals sign.
    EXPECT_EQ(backend::encodeFields({{"z", "1"}, {"a", ""}, {"m", "2"}}), "z=1&a=&m=2");
}

TEST(Address, QueryOnlyWhenFieldsAreGiven) {
    const ScopedVariable host("LEDGORA_BACKEND_HOST", QByteArray("example.test"));
    EXPECT_EQ(backend::address("/api/update").toString(QUrl::FullyEncoded),
              "https://example.test/api/update");
    // The space is already a plus when the address is built, and FullyEncoded must hand it back as
    // it is, not encode it a second time.
    EXPECT_EQ(backend::address("/api/getAllcus", {{"id_user", "7 8"}}).toString(QUrl::FullyEncoded),
              "https://example.test/api/getAllcus?id_user=7+8");
}

TEST(Transport, GetSendsFieldsInTheQueryExactly) {
    backendServer().clearRequests();
    // The item value holds one of each hard case: the letter becomes %D8%A3, the space a plus, and
    // the characters & = + % become %26 %3D %2B %25. The empty id must be sent, not dropped.
    getSync("/api/serch_Customer", {{"id", ""}, {"serch", "name"}, {"item", QString::fromUtf8("أ b&=+%")}});
    const auto r = backendServer().lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/api/serch_Customer");
    EXPECT_EQ(r.rawQuery, "id=&serch=name&item=%D8%A3+b%26%3D%2B%25");
    EXPECT_TRUE(r.body.empty());
}

TEST(Transport, GetWithoutFieldsSendsNoQuestionMark) {
    backendServer().clearRequests();
    getSync("/api/update");
    // An empty rawQuery could not tell a bare question mark from none, so the flag is checked.
    EXPECT_FALSE(backendServer().lastRequest().hasQuery);
}

TEST(Transport, PostSendsAFormBodyAndOnlyTheStacksOwnHeaders) {
    backendServer().clearRequests();
    runSync(backend::post(client().get(), "/api/addcust",
                          {{"name", QString::fromUtf8("سعيد علي")}, {"date_", ""}, {"phone", "+20"}}));
    const auto r = backendServer().lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_FALSE(r.hasQuery);
    // The phone shows why the plus must be escaped: sent bare, "+20" would be decoded as a space
    // followed by 20. The raw body pins the exact bytes, and the form check below pins what a
    // server reads out of them.
    EXPECT_EQ(r.body, "name=%D8%B3%D8%B9%D9%8A%D8%AF+%D8%B9%D9%84%D9%8A&date_=&phone=%2B20");
    const FakeBackend::Pairs expectedForm{{"name", "سعيد علي"}, {"date_", ""}, {"phone", "+20"}};
    EXPECT_EQ(r.form, expectedForm);
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // A header that was not sent is expected to read as an empty string. Only these four names are
    // checked, since the network stack adds headers of its own.
    for (const char* ours : {"Authorization", "Accept", "Cookie", "X-Requested-With"})
        EXPECT_EQ(r.header(ours), "") << ours;
}

TEST(Transport, CharsetOfTheReplyDecidesHowBytesAreRead) {
    // D8 B3 is one Arabic letter in UTF-8. Among the cases below, an unknown charset name falls
    // back to UTF-8, while a Content-Type that is itself malformed fails even though the body is
    // good. C3 28 is invalid because 28 cannot continue a sequence begun by C3, and FF never
    // occurs in UTF-8. The Latin-1 byte E9 is U+00E9, which is C3 A9 once written as UTF-8.
    const std::string arabicUtf8 = "{\"name\":\"\xD8\xB3\"}";
    struct Case {
        const char* contentType; // nullptr: no header at all
        std::string body;
        std::optional<std::string> name; // nullopt: the request fails
    } cases[] = {
        {"application/json; charset=utf-8", arabicUtf8, "\xD8\xB3"},
        {"application/json; charset=\"UTF-8\"", arabicUtf8, "\xD8\xB3"},
        {"application/json", arabicUtf8, "\xD8\xB3"},
        {nullptr, arabicUtf8, "\xD8\xB3"},
        {"application/json; charset=x-unknown-9", arabicUtf8, "\xD8\xB3"},
        // Declared Latin-1 is honoured: each byte is its own character.
        {"application/json; charset=iso-8859-1", "{\"name\":\"\xE9\"}", "\xC3\xA9"},
        {"application/json; charset=utf-8", "{\"name\":\"\xC3\x28\"}", std::nullopt},
        {"application/json", "{\"name\":\"\xFF\"}", std::nullopt},
        {"application/json; charset", arabicUtf8, std::nullopt},
        {"no-slash", arabicUtf8, std::nullopt},
    };
    for (const auto& c : cases) {
        FakeBackend::Reply reply;
        // Drops the headers a reply starts with, so the case's Content-Type is the only one set
        // here and the nullptr case really has none.
        reply.headers.clear();
        if (c.contentType)
            reply.headers.emplace_back("Content-Type", c.contentType);
        reply.body = c.body;
        backendServer().reply("/api/charset", reply);
        const std::string label = c.contentType ? c.contentType : "(none)";
        if (c.name) {
            const ReplyDocument json = getSync("/api/charset");
            EXPECT_EQ(decode::optString(json.object(), "name"), QString::fromStdString(*c.name)) << label;
        } else {
            EXPECT_THROW(getSync("/api/charset"), BackendError) << label;
        }
    }
}

// Qt reports 404 and 500 as reply errors, so the transport has to tell those from a failed
// connection and still decode the body. Callers learn the outcome from the body alone.
TEST(Transport, StatusIsNotLookedAt) {
    for (int status : {200, 404, 500}) {
        FakeBackend::Reply reply;
        reply.status = status;
        reply.body = R"({"stat":{"loginsuccess":false}})";
        backendServer().reply("/api/status", reply);
        EXPECT_EQ(getSync("/api/status").object()["stat"]["loginsuccess"].get_bool().value(), false)
            << status;
    }
}

// NotObject means the body parsed but its top level is something else, such as an array or a
// string. NotJson covers text that does not parse, including an empty body and an object cut off
// before its closing brace.
TEST(Transport, BodiesThatAreNotAJsonObjectFail) {
    struct Case {
        std::string body;
        BackendError::Kind kind;
    } cases[] = {
        {"[]", BackendError::Kind::NotObject},       {"\"text\"", BackendError::Kind::NotObject},
        {"plain text", BackendError::Kind::NotJson}, {"", BackendError::Kind::NotJson},
        {"{\"a\":1", BackendError::Kind::NotJson},
    };
    for (const auto& c : cases) {
        backendServer().reply("/api/bad", c.body);
        EXPECT_EQ(failureOf([] { getSync("/api/bad"); }), c.kind) << c.body;
    }
    // The error names the failure, not what the body said.
    backendServer().reply("/api/bad", R"({"password_":"s3cret",)");
    try {
        getSync("/api/bad");
    } catch (const BackendError& e) {
        EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
    }
}

TEST(Transport, UnverifiedCertificateAndUnreachableHostFail) {
    {
        // The inner block ends the impostor's hold on the host variable before the unreachable
        // backend is set up.
        FakeBackend impostor(FakeBackend::Certificate::Untrusted, false);
        const ScopedVariable host("LEDGORA_BACKEND_HOST", impostor.host().toUtf8());
        EXPECT_EQ(failureOf([] { getSync("/api/update"); }), BackendError::Kind::Transport);
        // The certificate is refused during the TLS handshake, before any HTTP is sent, so the
        // server must have seen no request.
        EXPECT_TRUE(impostor.requests().empty());
    }
    // Has to stay alive across the next call, which is the one meant to find nobody listening.
    const UnreachableBackend unreachable;
    EXPECT_EQ(failureOf([] { getSync("/api/update"); }), BackendError::Kind::Transport);
}

TEST(Transport, ARequestWithoutAReplyInTimeFailsLikeATransportFailure) {
    using namespace std::chrono_literals;
    backendServer().reply("/api/stalled", "{}");
    backendServer().hold("/api/stalled"); // the reply never comes
    std::string reason;
    {
        // The short limit holds for this block only; the last line of the test checks that the
        // usual 30 seconds are back.
        const ScopedTransferTimeout shortTimeout(200ms);
        try {
            getSync("/api/stalled");
        } catch (const BackendError& e) {
            reason = e.what();
            EXPECT_EQ(e.kind(), BackendError::Kind::Transport);
        }
    }
    // The server is shared with other tests, so the hold is lifted once the request has given up.
    backendServer().release("/api/stalled");
    // If nothing was thrown, reason is still empty and this comparison fails the test. The text is
    // made of the method, the path and the limit in force.
    EXPECT_EQ(reason, "GET /api/stalled: no reply within 200 ms");
    EXPECT_EQ(backend::transferTimeout(), 30s);
}

TEST(Clients, ConcurrentRequestsOfOneClassShareItsClient) {
    backend::SharedClient service;
    // The count covers the whole process, so only the difference matters. It is read after service
    // is constructed and before its first get(), which shows that the client is made on demand.
    const int before = backend::SharedClient::createdCount();
    backendServer().reply("/api/slow", "{}");
    // One hold for each of the two requests, matched by two releases further down.
    backendServer().hold("/api/slow");
    backendServer().hold("/api/slow");
    backendServer().clearRequests();
    auto* first = service.get();
    int finished = 0;
    // Counts on the first client only, so reaching 2 proves that both requests went through it.
    QObject::connect(first, &QNetworkAccessManager::finished, [&] { ++finished; });
    // A QCoro task starts running when it is called, not when it is awaited, so both requests are
    // sent before anything waits for them.
    auto a = backend::get(service.get(), "/api/slow");
    auto b = backend::get(service.get(), "/api/slow");
    // Both are under way at once: the backend answers neither before both have arrived.
    ASSERT_TRUE(waitUntil([] { return backendServer().requests().size() == 2; }));
    backendServer().release("/api/slow");
    backendServer().release("/api/slow");
    // The tasks are parameters taken by value, so they live in the coroutine's own frame until
    // both have been awaited. Tasks can only be moved, hence the moves in the call.
    auto both = [](QCoro::Task<ReplyDocument> a, QCoro::Task<ReplyDocument> b) -> QCoro::Task<void> {
        co_await a;
        co_await b;
    };
    runSync(both(std::move(a), std::move(b)));
    EXPECT_EQ(service.get(), first);
    EXPECT_EQ(backend::SharedClient::createdCount(), before + 1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(backendServer().requests().size(), 2u);
}

TEST(Clients, OneShotClientIsClosedAfterItsRequest) {
    backendServer().reply("/api/login", "{}");
    runSync(backend::postOnce("/api/login", {{"email", "a@b.c"}, {"password", "x"}}));
    // An object given to deleteLater() goes away only when its DeferredDelete event is delivered.
    // No event loop is running at this point, so the events are delivered by hand, for all
    // receivers, before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(backend::OneShotClient::liveCount(), 0);

    {
        // The same must hold when the request throws: the failure path may not leave a client
        // behind.
        const UnreachableBackend unreachable;
        EXPECT_THROW(runSync(backend::postOnce("/api/login", {})), BackendError);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(backend::OneShotClient::liveCount(), 0);
}

TEST(Transport, ErrorTextsCarryNoFieldValues) {
    const UnreachableBackend unreachable;
    try {
        runSync(backend::postOnce("/api/login", {{"email", "a@b.c"}, {"password", "hunter2"}}));
        // Records a failure without throwing, so the handler below does not swallow it.
        ADD_FAILURE() << "no failure";
    } catch (const BackendError& e) {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("/api/login"), std::string::npos);
    }
}
