#include "UserAction.h"

#include "Dialogs.h"
#include "core/Launch.h"
#include "core/net/BackendError.h"

void launchAction(QPointer<QObject> anchor, QCoro::Task<void>&& task) {
    launch(std::move(task), [anchor](const std::exception& e) {
        // Only a request that got no readable reply: other failures are faults, not the backend's.
        if (dynamic_cast<const BackendError*>(&e))
            showUnreachable(anchor);
    });
}

void showUnreachable(const QObject* anchor) {
    Dialogs::instance()->tell(anchor, {.preset = DialogPreset::ServerUnreachable});
}

DialogParams unreachableDialog() {
    return dialog_presets::present({.preset = DialogPreset::ServerUnreachable});
}
