#pragma once
#include "shell/ViewModels.h"

#include <QtQml/qqmlregistration.h>

// The password reset: which step the user is at.
class ResetPasswordProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(ResetPasswordProvider)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY changed)
    Q_PROPERTY(bool codeAccepted READ codeAccepted NOTIFY changed)

public:
    bool codeSent() const { return codeSent_; }
    bool codeAccepted() const { return codeAccepted_; }

private:
    bool codeSent_ = false;
    bool codeAccepted_ = false;
};
