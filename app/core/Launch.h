#pragma once
#include <QCoroTask>

// Starts an operation without waiting for it. Whatever it throws ends the operation and goes to the
// error log; this is the one place where errors are caught.
void launch(QCoro::Task<void>&& task);
