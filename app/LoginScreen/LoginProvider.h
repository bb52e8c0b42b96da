#pragma once
#include "shell/ViewModels.h"

#include <QtQml/qqmlregistration.h>

// Logs the user in and holds the user's name for the home screen.
class LoginProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(LoginProvider)
    Q_PROPERTY(QString name READ name NOTIFY changed)

public:
    QString name() const { return name_; }

private:
    QString name_;
};
