/*
 * Shows an error dialog over the given screen, with a fixed Arabic message that the server could
 * not be reached.
 */
#include "LedgerDialogs.h"

#include "shell/Dialogs.h"

namespace ledger_dialogs {

void showUnreachable(const QObject* screen) {
    Dialogs::instance()->show(screen,
                              {.kind = DialogKind::Error,
                               .confirmText = QStringLiteral("حسنا"),
                               .content = DialogContent{.text = QStringLiteral("تعذر الاتصال بالخادم")}});
}

} // namespace ledger_dialogs
