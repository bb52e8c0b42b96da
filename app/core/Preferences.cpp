/*
 * Reads and writes texts through a settings object opened anew for each call, so nothing is cached
 * in this class.
 */
#include "Preferences.h"

#include <QSettings>

namespace {
QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ledgora", "Ledgora");
}
} // namespace

QString Preferences::readText(const QString& key) {
    return store().value(key).toString();
}

bool Preferences::writeText(const QString& key, const QString& value) {
    auto s = store();
    s.setValue(key, value);
    // setValue() alone may leave the change in memory; sync() writes it out, so that status() can
    // report a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}
