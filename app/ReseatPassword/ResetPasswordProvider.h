#pragma once
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The password reset: which step the user is at, and the e-mail the code went to. Kept for the run,
// so that a screen opened again resumes the step with the same e-mail; a completed reset starts over
// at the e-mail step.
class ResetPasswordProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(ResetPasswordProvider)
    Q_PROPERTY(Step step READ step NOTIFY changed)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY changed)
    Q_PROPERTY(bool codeAccepted READ codeAccepted NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)

public:
    // The step the screen shows: the e-mail that receives a code, the code, the new password.
    enum class Step { Email, Code, Password };
    Q_ENUM(Step)

    Step step() const { return !codeSent_ ? Step::Email : !codeAccepted_ ? Step::Code : Step::Password; }
    bool codeSent() const { return codeSent_; }
    bool codeAccepted() const { return codeAccepted_; }
    QString email() const { return email_; }

    // The screen's entry points: start the operation and return at once.
    Q_INVOKABLE void sendCode(QObject* screen, const QString& email);
    // The e-mail is checked in lower case.
    Q_INVOKABLE void checkCode(QObject* screen, const QString& code, const QString& email);
    Q_INVOKABLE void setNewPassword(QObject* screen, const QString& password);

    QCoro::Task<void> resetProvider(QPointer<QObject> screen, QString email);
    QCoro::Task<void> resetCodeProvider(QString code, QPointer<QObject> screen, QString email);
    QCoro::Task<void> setNewPasswordProvider(QPointer<QObject> screen, QString password);

private:
    bool codeSent_ = false;
    bool codeAccepted_ = false;
    QString email_;
};
