#pragma once
// What the account tests share: the one fake backend of the test process and a clean start for
// the process-wide navigator, dialogs, preferences and error log.
#include "FakeBackend.h"
#include "core/ErrorLog.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include <QSettings>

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

// Starts one case: `route` alone on the stack, shown by `screen` when one is given, no dialog,
// nothing stored, nothing logged.
inline void freshStart(const QString& route, QObject* screen = nullptr) {
    backendServer();
    clearDialogs();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ledgora", "Ledgora").clear();
    ErrorLog::clear();
    backendServer().clearRequests();
    Navigator::instance()->reset(route);
    if (screen)
        Navigator::instance()->attach(screen);
}

// The title lines of the open dialogs, or of their content when the title is empty, oldest first.
inline QStringList dialogTexts() {
    QStringList texts;
    auto* d = Dialogs::instance();
    for (int i = 0; i < d->count(); ++i) {
        const auto& p = d->at(i);
        texts << (p.content ? p.content->text : p.title.value_or(QString()));
    }
    return texts;
}
