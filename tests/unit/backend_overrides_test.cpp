// The start-up warning for a backend redirected by the environment: one line, naming exactly the
// overrides in effect with their values, and nothing when none is.
#include "Overrides.h"
#include "core/BackendOverrides.h"
#include "core/ErrorLog.h"

#include <gtest/gtest.h>

#include <optional>

TEST(BackendOverrides, OneWarningLineNamesTheOverridesInEffect) {
    struct Case {
        const char* label;
        // nullopt leaves the variable unset, while "" sets it to an empty value. The first two
        // rows show that both count as no override.
        std::optional<QByteArray> host;
        std::optional<QByteArray> ca;
        QString expected; // empty: no warning at all
    } cases[] = {
        {"neither set", std::nullopt, std::nullopt, {}},
        {"both set but empty", "", "", {}},
        {"host only", "127.0.0.1:9443", std::nullopt,
         "warning: the backend settings are overridden by the environment "
         "(LEDGORA_BACKEND_HOST=127.0.0.1:9443)"},
        {"certificate file only", std::nullopt, "/tmp/dev-ca.pem",
         "warning: the backend settings are overridden by the environment "
         "(LEDGORA_EXTRA_CA_FILE=/tmp/dev-ca.pem)"},
        {"both", "backend.test", "/srv/ca.pem",
         "warning: the backend settings are overridden by the environment "
         "(LEDGORA_BACKEND_HOST=backend.test, LEDGORA_EXTRA_CA_FILE=/srv/ca.pem)"},
        {"a value that would break the line", "evil.test\nforged line\\", std::nullopt,
         "warning: the backend settings are overridden by the environment "
         "(LEDGORA_BACKEND_HOST=evil.test\\x0aforged line\\\\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both objects live to the end of the pass, because warnAboutOverrides() further down
        // needs the same environment as overrideWarning().
        const ScopedVariable host("LEDGORA_BACKEND_HOST", c.host);
        const ScopedVariable ca("LEDGORA_EXTRA_CA_FILE", c.ca);
        EXPECT_EQ(backend::overrideWarning().toStdString(), c.expected.toStdString());

        // Emptied in each pass, so that the count of one below cannot include the line of an
        // earlier case.
        ErrorLog::clear();
        backend::warnAboutOverrides();
        const QStringList logged = ErrorLog::recent();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'|').toStdString();
        } else {
            // Stops the test on an empty log, where front() would have nothing to return.
            ASSERT_EQ(logged.size(), 1);
            EXPECT_EQ(logged.front().toStdString(), c.expected.toStdString());
            // In the last row the newline of the host comes out as the four characters \x0a and
            // its backslash is doubled. Doubling keeps a value that really contains the text \x0a
            // distinct from one with an escaped newline.
            EXPECT_FALSE(logged.front().contains(u'\n'));
        }
    }
    ErrorLog::clear();
}
