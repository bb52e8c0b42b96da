#include "UserAction.h"

#include "Dialogs.h"
#include "core/Launch.h"
#include "core/Preferences.h"
#include "core/net/BackendError.h"

void launchAction(QPointer<QObject> anchor, QCoro::Task<void>&& task) {
    launch(std::move(task), [anchor](const std::exception& e) {
        // A request that got no readable reply, or an account that could not be kept: other failures
        // are faults, not the backend's or the device's.
        if (dynamic_cast<const BackendError*>(&e))
            showUnreachable(anchor);
        else if (dynamic_cast<const StorageError*>(&e))
            Dialogs::instance()->tell(anchor, {.preset = DialogPreset::NotStored});
    });
}

void showUnreachable(const QObject* anchor) {
    Dialogs::instance()->tell(anchor, {.preset = DialogPreset::ServerUnreachable});
}

DialogParams unreachableDialog() {
    return dialog_presets::present({.preset = DialogPreset::ServerUnreachable});
}
