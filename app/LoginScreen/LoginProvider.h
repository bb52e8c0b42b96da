#pragma once
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Logs the user in and holds the user's name for the home screen.
class LoginProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(LoginProvider)
    // Its own signal, not changed(): the home screen rebuilds on changed() and every rebuild reads
    // the name again, so announcing the name as a change would rebuild without end.
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    QString name() const { return name_; }

    // The screen's entry points: start the operation and return at once.
    Q_INVOKABLE void login(QObject* screen, const QString& email, const QString& password);
    Q_INVOKABLE void readName();

    // Sends the login and acts on the reply: stores the account and opens the home screen, shows the
    // error dialog, or does nothing.
    QCoro::Task<void> loginProvider(QPointer<QObject> screen, QString email, QString password);
    // Reads the stored user name (absent: empty), keeps it and yields it.
    QCoro::Task<QString> getName();

signals:
    void nameChanged();

private:
    void setName(const QString& name);

    QString name_;
};
