#pragma once
// What the party tests share: the one fake backend of the test process, a clean start, and the
// dialogs on show.
#include "FakeBackend.h"
#include "Wait.h"
#include "core/ErrorLog.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include <QSettings>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

inline FakeBackend& backendServer() {
    static FakeBackend instance;
    return instance;
}


inline void clearDialogs() {
    auto* d = Dialogs::instance();
    while (d->count() > 0)
        d->remove(d->data(d->index(0), Dialogs::IdRole).toInt());
}

// Starts one case: `route` alone on the stack, no dialog, nothing logged, no request seen.
inline void freshStart(const QString& route) {
    backendServer();
    clearDialogs();
    ErrorLog::clear();
    backendServer().clearRequests();
    Navigator::instance()->reset(route);
}

// The requests that reached `path` so far.
inline std::vector<FakeBackend::Request> requestsTo(const std::string& path) {
    std::vector<FakeBackend::Request> found;
    for (auto& r : backendServer().requests())
        if (r.path == path)
            found.push_back(std::move(r));
    return found;
}

// The title line and content of each open dialog, oldest first.
struct ShownDialog {
    DialogKind kind;
    QString title;
    QString content;
    bool operator==(const ShownDialog&) const = default;
};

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
