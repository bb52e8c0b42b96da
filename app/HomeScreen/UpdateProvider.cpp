/*
 * Compares the backend's release number with this build's and offers the download page when the
 * release is newer. check() launches the coroutine, which waits for the reply before it decides
 * whether to open the dialog.
 */
#include "UpdateProvider.h"

#include "HomeServise.h"
#include "Settings.h"
#include "account/WebPages.h"
#include "core/Launch.h"
#include "core/net/BackendError.h"
#include "shell/Dialogs.h"
#include "shell/Platform.h"

int UpdateProvider::version() const {
    return settings::kBuildNumber;
}

void UpdateProvider::check(QObject* screen) {
    launch(updateProvider(screen));
}

QCoro::Task<void> UpdateProvider::updateProvider(QPointer<QObject> screen) {
    const Update res = co_await whileAlive(this, HomeServise::updateApi());
    bool isNumber = false;
    // A reply without a status reads as "0", which is a valid number. A status such as "1.2" does
    // not parse and ends in the DecodeError.
    const qlonglong newest = res.status.value_or(QStringLiteral("0")).toLongLong(&isNumber);
    if (!isNumber)
        throw DecodeError("GET /api/update: status is not a whole number");
    // An equal number offers nothing.
    if (newest <= version() || !screen)
        co_return;
    // The dialog stays open on confirm: the user may come back to it.
    Dialogs::instance()->tell(screen,
                              {.preset = DialogPreset::UpdateOffer, .onConfirm = [] { _launchUrl(); }});
}

void UpdateProvider::_launchUrl() {
    WebPages::open(QString::fromUtf8(Platform::current() == Platform::Kind::Windows ? settings::kDownloadUrl
                                                                                    : settings::kStoreUrl));
}
