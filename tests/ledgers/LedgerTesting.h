#pragma once
// What the ledger tests share: the one fake backend of the test process, a clean start for the
// process-wide dialogs, preferences and error log.
#include "FakeBackend.h"
#include "Wait.h"
#include "core/ErrorLog.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include <QSettings>
#include <QTest>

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

// The content texts of the open dialogs, oldest first.
inline QStringList dialogContents() {
    QStringList texts;
    for (int i = 0; i < Dialogs::instance()->count(); ++i) {
        const auto& p = Dialogs::instance()->at(i);
        texts << (p.content ? p.content->text : QString());
    }
    return texts;
}

// One case starts here: no dialog, the user `userId` stored, nothing logged, no request seen.
inline void freshStart(const QString& userId = QStringLiteral("77")) {
    backendServer();
    clearDialogs();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ledgora", "Ledgora").clear();
    Preferences::writeText(Preferences::kUserId, userId);
    ErrorLog::clear();
    backendServer().clearRequests();
}

// How many requests the backend has received on `path`.
inline std::size_t requestsTo(const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : backendServer().requests())
        n += r.path == path;
    return n;
}

inline const QString kUnreachable = QStringLiteral("تعذر الاتصال بالخادم");
