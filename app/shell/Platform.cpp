/*
 * Detects the platform on the first call of current() and keeps the answer, so later changes to
 * the environment variable have no effect unless nothing was asked before.
 */
#include "Platform.h"

#include <QJSEngine>
#include <optional>

namespace {
std::optional<Platform::Kind>& forced() {
    static std::optional<Platform::Kind> kind;
    return kind;
}

Platform::Kind detect() {
    const QString env = qEnvironmentVariable("LEDGORA_PLATFORM").toLower();
    if (env == QLatin1String("windows"))
        return Platform::Kind::Windows;
    if (env == QLatin1String("android"))
        return Platform::Kind::Android;
    // Any other text, such as "linux", gives Other even in a Windows build; only an unset or empty
    // variable reaches the build target.
    if (!env.isEmpty())
        return Platform::Kind::Other;
#if defined(Q_OS_WIN)
    return Platform::Kind::Windows;
#elif defined(Q_OS_ANDROID)
    return Platform::Kind::Android;
#else
    return Platform::Kind::Other;
#endif
}
} // namespace

Platform::Kind Platform::current() {
    if (!forced())
        forced() = detect();
    return *forced();
}

void Platform::overrideForTests(Kind kind) {
    forced() = kind;
}
