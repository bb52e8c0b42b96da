#pragma once
#include <QString>

// The run-time overrides of the backend (LEDGORA_BACKEND_HOST, LEDGORA_EXTRA_CA_FILE) are meant for
// development and tests. A program that talks to another backend, or trusts another CA, than the one
// it was built for says so once at start, so that a redirected backend is never silent.
namespace backend {

// The one warning line for the overrides in effect (set and not empty), or an empty text when none is.
QString overrideWarning();

// Writes that line to the error log when there is one. Called once at start.
void warnAboutOverrides();

} // namespace backend
