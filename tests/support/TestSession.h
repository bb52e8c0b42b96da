#pragma once
// What the feature tests share: the one fake backend of the test process, a clean start for the
// process-wide navigator, dialogs, preferences and error log, and readers of the dialogs on show.
#include "FakeBackend.h"
#include "Wait.h"
#include "core/ErrorLog.h"
#include "core/net/Backend.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include <QSettings>
#include <QStringList>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The dialog of an action that got no readable reply.
inline const QString kUnreachable = QString::fromUtf8("تعذر الاتصال بالخادم");

// Started on first use; it points the client at itself before the first request of the process.
inline FakeBackend& backendServer() {
    static FakeBackend instance;
    return instance;
}

inline void clearDialogs() {
    auto* d = Dialogs::instance();
    while (d->count() > 0)
        d->remove(d->data(d->index(0), Dialogs::IdRole).toInt());
}

// No dialog, nothing stored, nothing logged, no request seen. The requests of an earlier case end
// first (replies it held back released), so that none of them reaches the backend after the slate
// is clean.
inline void cleanSlate() {
    backendServer().releaseAll();
    if (!waitUntil([] { return backend::requestsInFlight() == 0; }, 10000))
        ADD_FAILURE() << backend::requestsInFlight() << " request(s) of an earlier case never ended";
    clearDialogs();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ledgora", "Ledgora").clear();
    ErrorLog::clear();
    backendServer().clearRequests();
}

// Starts one case on a clean slate with `route` alone on the stack, shown by `screen` when one is
// given.
inline void freshStart(Route::Name route, QObject* screen = nullptr) {
    cleanSlate();
    Navigator::instance()->reset(route);
    if (screen)
        Navigator::instance()->attach(screen);
}

// The requests that reached `path` so far, oldest first.
inline std::vector<FakeBackend::Request> requestsTo(const std::string& path) {
    std::vector<FakeBackend::Request> found;
    for (auto& r : backendServer().requests())
        if (r.path == path)
            found.push_back(std::move(r));
    return found;
}

// The content of each open dialog, or its title line when it has no content, oldest first.
// How many requests to each of two paths the app has sent since this call (counted as they are sent,
// replied or not): `sent()` gives the pair.
inline auto sentSinceNow(const QString& first, const QString& second) {
    return [=, a = backend::sentRequests(first), b = backend::sentRequests(second)] {
        return std::pair{backend::sentRequests(first) - a, backend::sentRequests(second) - b};
    };
}

inline QStringList dialogTexts() {
    QStringList texts;
    auto* d = Dialogs::instance();
    for (int i = 0; i < d->count(); ++i) {
        const auto& p = d->at(i);
        texts << (p.content ? p.content->text : p.title.value_or(QString()));
    }
    return texts;
}

// The kind, title line and content of an open dialog ("<none>" for a part it lacks).
struct ShownDialog {
    DialogKind kind;
    QString title;
    QString content;
    bool operator==(const ShownDialog&) const = default;
};

// The open dialogs, oldest first.
inline std::vector<ShownDialog> shownDialogs() {
    std::vector<ShownDialog> shown;
    auto* d = Dialogs::instance();
    for (int i = 0; i < d->count(); ++i) {
        const auto& p = d->at(i);
        shown.push_back({p.kind, p.title.value_or(QStringLiteral("<none>")),
                         p.content ? p.content->text : QStringLiteral("<none>")});
    }
    return shown;
}

inline void PrintTo(const ShownDialog& d, std::ostream* os) {
    *os << "{" << static_cast<int>(d.kind) << ", \"" << d.title.toStdString() << "\", \""
        << d.content.toStdString() << "\"}";
}
