#pragma once
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Creates an account and logs the new user in. Keeps nothing between submissions.
class RegisterProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(RegisterProvider)

public:
    // The screen's entry point: starts the registration and returns at once.
    Q_INVOKABLE void submit(QObject* screen, const QString& email, const QString& name,
                            const QString& password);

    // Sends the registration and acts on the reply: stores the account and opens the home screen,
    // shows the "e-mail in use" dialog, or does nothing.
    QCoro::Task<void> RegisterProviderView(QPointer<QObject> screen, QString email, QString name,
                                           QString password);
};
