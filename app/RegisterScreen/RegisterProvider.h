#pragma once
#include "shell/ViewModels.h"

#include <QtQml/qqmlregistration.h>

// Creates an account.
class RegisterProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(RegisterProvider)
};
