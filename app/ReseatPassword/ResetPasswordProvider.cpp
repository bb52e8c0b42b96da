/*
 * Takes the user through a password reset in three requests: send a code, check it, set the new
 * password. Each entry point starts a coroutine that waits for the reply, updates codeSent_,
 * codeAccepted_ and email_, shows a dialog and emits changed(). step() is derived from the two
 * flags, so the flags must be set before that signal. An accepted code also stores the account,
 * and the last request takes the user id from the preferences.
 */
#include "ResetPasswordProvider.h"

#include "ResetPasswordService.h"
#include "account/StoredAccount.h"
#include "core/Launch.h"
#include "core/Preferences.h"
#include "core/net/BackendError.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/UserAction.h"

#include <memory>

namespace {
// Every dialog of the reset has the same look; only the kind and the message change.
Feedback message(DialogKind kind, const char* text) {
    return {.preset = DialogPreset::AccountMessage, .kind = kind, .text = QString::fromUtf8(text)};
}
} // namespace

void ResetPasswordProvider::sendCode(QObject* screen, const QString& email) {
    launchAction(screen, resetProvider(screen, email));
}

void ResetPasswordProvider::checkCode(QObject* screen, const QString& code, const QString& email) {
    // Lower-casing happens only here; a direct call to resetCodeProvider sends the address as
    // given, and sendCode passes it on as typed.
    launchAction(screen, resetCodeProvider(code, screen, email.toLower()));
}

void ResetPasswordProvider::setNewPassword(QObject* screen, const QString& password) {
    launchAction(screen, setNewPasswordProvider(screen, password));
}

QCoro::Task<void> ResetPasswordProvider::resetProvider(QPointer<QObject> screen, QString email) {
    const ResetPassRes res = co_await whileAlive(this, ResetPasswordService::resetPass(email));
    // Absent "emailexets" does not count as false.
    if (res.success == true && res.emailexets == false) {
        // With codeAccepted_ still false, this moves step() from Email to Code. The address is
        // kept so that a reopened screen can show it.
        codeSent_ = true;
        email_ = email;
        Dialogs::instance()->tell(screen,
                                  message(DialogKind::Success, "تم ارسال الرمز تفقد بريدك الالكتروني"));
        emit changed();
    }
    // Looked at on its own: a reply may carry both outcomes.
    if (res.message == QStringLiteral("nooo")) {
        Dialogs::instance()->tell(screen,
                                  message(DialogKind::Error, "تأكد من البريد الالكتروني ثم اعد المحاوله"));
        emit changed();
    }
}

QCoro::Task<void> ResetPasswordProvider::resetCodeProvider(QString code, QPointer<QObject> screen,
                                                           QString email) {
    const LoginRes res = co_await whileAlive(this, ResetPasswordService::validateCode(code, email));
    // Without stat there is no verdict on the code. Throwing passes the failure to launchAction
    // instead of ending as if nothing had been asked.
    if (!res.stat)
        throw DecodeError("POST /api/valdatecode: reply without stat");
    // Moves step() from Code to Password once codeSent_ is set.
    if (res.stat->resetepass == true) {
        codeAccepted_ = true;
        stored_account::write(res.data, "code check");
        Dialogs::instance()->tell(screen, message(DialogKind::Success, "ادخل كلمة المرور الجديدة"));
        emit changed();
    }
    // Not a plain else: resetepass may be absent, which equals neither true nor false and leaves
    // the step and the screen as they are.
    if (res.stat->resetepass == false) {
        Dialogs::instance()->tell(screen, message(DialogKind::Error, "الكود خطأ , اعد المحاولة"));
        emit changed();
    }
}

QCoro::Task<void> ResetPasswordProvider::setNewPasswordProvider(QPointer<QObject> screen, QString password) {
    // The id is read when the request is built, and is empty if none is stored. The password is
    // sent as typed.
    const LoginRes res = co_await whileAlive(
        this, ResetPasswordService::setNewPassword(Preferences::readText(Preferences::kUserId), password));
    if (!res.stat)
        throw DecodeError("POST /api/setNewPassword: reply without stat");
    if (res.stat->resetepass == true) {
        // The reset is complete: a later visit starts a new one instead of reopening this step.
        codeSent_ = false;
        // Both flags go back to false together, so step() returns to Email, and the address of the
        // finished reset is dropped with them.
        codeAccepted_ = false;
        email_.clear();
        // The dialog's id is known only after tell() returns, but the confirm callback has to be
        // built before. Both share this int: if tell() returns 7, the callback closes dialog 7,
        // whereas a captured plain int would still be 0.
        auto id = std::make_shared<int>(0);
        Feedback done = message(DialogKind::Success, "تم تغيير كلمة المرور");
        // The home screen replaces the whole stack, this dialog included.
        done.onConfirm = [id] {
            Dialogs::instance()->close(*id);
            Navigator::instance()->clearAndPush(Route::Home);
        };
        *id = Dialogs::instance()->tell(screen, std::move(done));
        emit changed();
    }
    // A refusal leaves the flags alone, so the user stays at the password step and can send
    // another one.
    if (res.stat->resetepass == false) {
        Dialogs::instance()->tell(screen, message(DialogKind::Error, "حدث خطأ , اعد المحاولة"));
        emit changed();
    }
}
