/*
 * Logs in and keeps the displayed user name in step with the stored one. login() hands the request
 * coroutine to launchAction; an accepted reply is stored, the name is read again and the home
 * screen opens. The name travels from the preferences through getName() to setName(), which
 * announces it.
 */
#include "LoginProvider.h"

#include "LoginServise.h"
#include "account/StoredAccount.h"
#include "core/Launch.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/UserAction.h"

void LoginProvider::login(QObject* screen, const QString& email, const QString& password) {
    launchAction(screen, loginProvider(screen, email, password));
}

void LoginProvider::readName() {
    // The lambda is a temporary that is gone before the coroutine may finish, so the object is
    // passed as a parameter, which the coroutine keeps, and not as a capture.
    launch([](QPointer<LoginProvider> self) -> QCoro::Task<void> {
        if (self)
            co_await self->getName();
    }(this));
}

QCoro::Task<void> LoginProvider::loginProvider(QPointer<QObject> screen, QString email, QString password) {
    const LoginRes res = co_await whileAlive(this, LoginServise::loginApi(email, password));
    // Three outcomes: true, false or absent. An absent one counts as a refusal only with the
    // message "nooo"; with another message nothing happens.
    const auto success = res.stat ? res.stat->loginsuccess : std::nullopt;
    if (success == true) {
        // Must come before readName(), which takes the name from the preferences.
        stored_account::write(res.data, "login");
        readName(); // not awaited: the view model picks up the new name
        Navigator::instance()->replaceFrom(screen, Route::Home);
    } else if (success == false || (!success && res.message == QStringLiteral("nooo"))) {
        emit changed();
        Dialogs::instance()->tell(screen, {.preset = DialogPreset::AccountTitle,
                                           .kind = DialogKind::Error,
                                           .text = QStringLiteral("الايميل او كلمه المرور خطأ")});
    }
}

QCoro::Task<QString> LoginProvider::getName() {
    setName(Preferences::readText(Preferences::kUserName));
    // Through a local: g++ 12 moves from a member named in co_return, which emptied the name.
    QString name = name_;
    co_return name;
}

void LoginProvider::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    emit nameChanged();
}
