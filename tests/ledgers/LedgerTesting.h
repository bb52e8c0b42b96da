#pragma once
// What the ledger tests add to the shared test session: a start with a signed-in user and no route.
#include "TestSession.h"
#include "core/Preferences.h"

// One case starts here: a clean slate with the user `userId` stored (none when empty).
inline void freshStartAs(const QString& userId = QStringLiteral("77")) {
    cleanSlate();
    Preferences::writeText(Preferences::kUserId, userId);
}
