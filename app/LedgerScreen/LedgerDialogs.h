#pragma once
#include <QObject>

namespace ledger_dialogs {

// An entry that could not be recorded because no readable reply came back (backend unreachable, no
// answer in time, a reply that does not decode): the error dialog over the screen that sent it.
void showUnreachable(const QObject* screen);

} // namespace ledger_dialogs
