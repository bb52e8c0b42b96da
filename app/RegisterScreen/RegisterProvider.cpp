/*
 * Sends a registration and acts on its reply, holding no state of its own. submit() starts the
 * coroutine through launchAction, so an exception from the request ends there and not in the
 * caller.
 */
#include "RegisterProvider.h"

#include "RegisterServise.h"
#include "account/StoredAccount.h"
#include "core/Launch.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/UserAction.h"

void RegisterProvider::submit(QObject* screen, const QString& email, const QString& name,
                              const QString& password) {
    launchAction(screen, RegisterProviderView(screen, email, name, password));
}

QCoro::Task<void> RegisterProvider::RegisterProviderView(QPointer<QObject> screen, QString email,
                                                         QString name, QString password) {
    const RegisterRes res = co_await whileAlive(this, RegisterServise::RegisterApi(email, name, password));
    if (!res.stat)
        co_return;
    // Success is tested first: a reply with both flags true opens the home screen and shows no
    // dialog. An absent flag equals neither true nor false, so a reply with neither flag true ends
    // without any effect.
    if (res.stat->regestersuccess == true) {
        stored_account::write(res.data, "registration");
        Navigator::instance()->replaceFrom(screen, Route::Home);
    } else if (res.stat->emailexets == true) {
        emit changed();
        Dialogs::instance()->tell(screen, {.preset = DialogPreset::AccountTitlePlainLabel,
                                           .kind = DialogKind::Error,
                                           .text = QStringLiteral("الايميل مستخدم من قبل ")});
    }
}
