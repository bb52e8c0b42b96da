#pragma once
// The reference server as a child process on a free port, with its data in a temporary folder.
// Points the client at it (backend host and its development CA) once it listens.
#include "Wait.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

class ReferenceServer {
public:
    explicit ReferenceServer(int release) {
        process_.setProgram(QStringLiteral(LEDGORA_SERVER_BIN));
        // Passwords are hashed at the least cost: the app's side is under test, not argon2id's.
        process_.setArguments({"--port", "0", "--data-dir", dir_.path(), "--release",
                               QString::number(release), "--log-level", "warn", "--password-hash-memory",
                               "8KiB", "--password-hash-passes", "1"});
        process_.start();
        if (!waitUntil([this] { return readOutput().contains("listening on https://"); }, 30000))
            return;
        const auto ca = QRegularExpression("development CA: (\\S+)").match(out_);
        const auto at = QRegularExpression("listening on https://(\\S+)").match(out_);
        if (ca.hasMatch() && at.hasMatch()) {
            qputenv("LEDGORA_EXTRA_CA_FILE", ca.captured(1).toUtf8());
            qputenv("LEDGORA_BACKEND_HOST", at.captured(1).toUtf8());
            ready_ = true;
        }
    }
    ~ReferenceServer() { stop(); }
    // Stops the server (the backend becomes unreachable).
    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(2000);
    }
    bool ready() const { return ready_; }

    // The last reset code the server logged for `email` (it logs codes when it has no mail server).
    QString lastResetCode(const QString& email) {
        readOutput();
        QString code;
        auto it =
            QRegularExpression("password reset code for " + QRegularExpression::escape(email) + ": (\\d+)")
                .globalMatch(out_);
        while (it.hasNext())
            code = it.next().captured(1);
        return code;
    }

private:
    const QString& readOutput() {
        out_ += QString::fromUtf8(process_.readAllStandardOutput());
        out_ += QString::fromUtf8(process_.readAllStandardError());
        return out_;
    }

    QTemporaryDir dir_;
    QProcess process_;
    QString out_;
    bool ready_ = false;
};
