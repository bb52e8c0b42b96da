#pragma once
// Every screen and what opens over one (a sheet, a drawer, a dialog), brought up in a window as a user
// would reach it, against the fake backend: the places the keyboard and screen-reader tests visit.
#include "QuickFixture.h"
#include "Ui.h"
#include "shell/Platform.h"

#include <functional>
#include <vector>

struct Stage {
    const char* name;
    // Brings the stage up in the fixture's window, which shows nothing yet.
    std::function<testing::AssertionResult(QuickFixture&, Ui&)> open;
};

// Every stage, in the order a user meets them.
const std::vector<Stage>& allStages();

// A clean start in `layout` with a stored user and replies for every read the stages make: two
// customers, one supplier, a ledger of two debts and a repayment.
void beginStages(Platform::Kind layout);
