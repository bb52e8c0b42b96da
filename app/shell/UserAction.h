#pragma once
#include "DialogParams.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

// Starts an operation the user asked for (log in, register, a reset step, add, edit or delete a party,
// record an entry). Like launch(), whatever it throws ends it in the error log. When it ended for want
// of a readable reply (backend unreachable, timed out, a reply that does not decode), the error dialog
// of showUnreachable() opens over `anchor`, the screen that started it; the screen keeps what was typed.
// When it ended because an accepted account could not be stored (StorageError), the error dialog
// "تعذر حفظ بيانات الدخول" opens there instead, and the screen stays where it is.
// A screen's Q_INVOKABLE entry point is one line:
//     launchAction(screen, loginProvider(screen, email, password));
void launchAction(QPointer<QObject> anchor, QCoro::Task<void>&& task);

// The error feedback dialog "تعذر الاتصال بالخادم" with its one button "حسنا", over `anchor`; nothing
// when the anchor is gone.
void showUnreachable(const QObject* anchor);
DialogParams unreachableDialog();
