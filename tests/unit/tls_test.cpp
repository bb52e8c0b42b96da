// Certificates through the real transport: the backend is trusted only when its certificate chains to
// a trusted CA, names the host asked for and is in date. A refused backend fails the operation, the
// error log says why, and nothing the operation would do after its reply happens.
#include "Config/Login.h"
#include "FakeBackend.h"
#include "Overrides.h"
#include "core/ErrorLog.h"
#include "core/Launch.h"
#include "core/net/Backend.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A login as the account screens make it: the reply says the password matches, and only a decoded
// reply may mark the user as logged in.
QCoro::Task<void> logIn(bool* loggedIn) {
    backend::Fields form{{"email", "a@b.c"}, {"password", "secret"}};
    const LoginRes res = LoginRes::fromJson(co_await backend::postOnce("/api/login", std::move(form)));
    if (res.stat && res.stat->loginsuccess == true)
        *loggedIn = true;
}

} // namespace

TEST(Tls, OnlyAVerifiedBackendIsTalkedTo) {
    using Certificate = FakeBackend::Certificate;
    struct Case {
        const char* label;
        Certificate certificate;
        const char* reason; // nullptr: accepted
    } cases[] = {
        {"self-signed, in no trust store", Certificate::Untrusted, "self-signed"},
        {"signed by the extra CA for another host", Certificate::WrongHost, "host name did not match"},
        {"signed by the extra CA, expired", Certificate::Expired, "expired"},
        {"signed by the extra CA for this host", Certificate::Trusted, nullptr},
    };
    // The extra CA is set up as development and tests do it; it must not vouch for more than it signed.
    const ScopedVariable host("LEDGORA_BACKEND_HOST");
    const ScopedVariable caFile("LEDGORA_EXTRA_CA_FILE");
    const FakeBackend ordinary;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeBackend backend(c.certificate, false);
        backend.reply("/api/login", R"({"message":"done","data":[{"id":7}],"stat":{"loginsuccess":true}})");
        qputenv("LEDGORA_BACKEND_HOST", backend.host().toUtf8());
        ErrorLog::clear();
        bool loggedIn = false;
        launch(logIn(&loggedIn));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loggedIn || !ErrorLog::recent().isEmpty(); }, 10000))
            << "the login neither finished nor failed";
        if (!c.reason) {
            EXPECT_TRUE(loggedIn);
            EXPECT_TRUE(ErrorLog::recent().isEmpty()) << ErrorLog::recent().join('\n').toStdString();
            EXPECT_EQ(backend.requests().size(), 1u);
            continue;
        }
        // Every refusal is checked, so that each case a fault lets through is reported.
        EXPECT_FALSE(loggedIn);
        EXPECT_TRUE(backend.requests().empty()) << "the request went out over a refused connection";
        EXPECT_EQ(ErrorLog::recent().size(), 1);
        const QString entry = ErrorLog::recent().value(0);
        EXPECT_TRUE(entry.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QLatin1String("/api/login"))) << entry.toStdString();
    }
}
