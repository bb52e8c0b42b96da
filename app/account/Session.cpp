/*
 * Logs out in two steps: first the stored id, then the navigation.
 */
#include "Session.h"

#include "core/Preferences.h"
#include "shell/Navigator.h"

void Session::logout() {
    Preferences::writeText(Preferences::kUserId, QString());
    Navigator::instance()->clearAndPush(Route::Login);
}
