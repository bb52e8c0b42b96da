#pragma once
#include "console_policy.h"

// The console decision with the real Windows calls behind it.
ConsoleOutcome setUpProcessConsole();
