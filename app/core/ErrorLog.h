#pragma once
#include <QString>
#include <QStringList>

// The report of errors that nothing else handled. Written by launch() and by the advertising
// callbacks; never shown to the user. Entries must not carry passwords or reset codes: callers
// describe what failed (operation, path, reason), never the values they sent.
class ErrorLog {
public:
    static void write(const QString& entry);
    // The most recent entries of this run, oldest first (kept for diagnostics and tests).
    static QStringList recent();
    static void clear();
};
