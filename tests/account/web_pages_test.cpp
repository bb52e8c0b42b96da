// Where the home screen fetches its card animations from.
#include "Overrides.h"
#include "Settings.h"
#include "account/WebPages.h"

#include <gtest/gtest.h>

TEST(WebPages, AnimationsOnTheBackendsHostMoveWithLedgoraBackendHost) {
    const QUrl built(QString::fromUtf8(settings::kCustomersAnimationUrl));
    // A build whose animations live elsewhere keeps them there.
    const bool onBackend = built.authority() == QString::fromUtf8(settings::kBackendHost);
    const struct {
        const char* variable; // nullptr: unset
        QString host;         // expected host, empty: the built-in address as it is
        int port;
    } cases[] = {
        {nullptr, {}, -1},
        {"", {}, -1},
        {"127.0.0.1:9443", "127.0.0.1", 9443},
        {"[::1]:8000", "::1", 8000},
        {"backend.example", "backend.example", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "(unset)");
        const ScopedVariable host("LEDGORA_BACKEND_HOST",
                                  c.variable ? std::optional<QByteArray>(c.variable) : std::nullopt);
        QUrl expected = built;
        if (onBackend && !c.host.isEmpty()) {
            expected.setHost(c.host);
            expected.setPort(c.port);
        }
        EXPECT_EQ(WebPages::customersAnimation(), expected);
        EXPECT_EQ(WebPages::suppliersAnimation().host(), expected.host());
        EXPECT_EQ(WebPages::suppliersAnimation().port(), expected.port());
        EXPECT_EQ(WebPages::suppliersAnimation().path(), QStringLiteral("/anim/suppliers.json"));
    }
}
