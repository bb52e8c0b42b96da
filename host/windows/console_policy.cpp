/*
 * Runs the supplied steps in a fixed order and returns as soon as the outcome is settled.
 */
#include "console_policy.h"

ConsoleOutcome setUpConsole(const ConsoleSteps& steps) {
    if (steps.attachToParent())
        return ConsoleOutcome::Attached;
    // The test short-circuits: without a debugger, createConsole is not called.
    if (!steps.debuggerPresent() || !steps.createConsole())
        return ConsoleOutcome::None;
    if (!steps.reopenStdoutOnConsole())
        steps.duplicateStdoutOntoDescriptor1();
    if (!steps.reopenStderrOnConsole())
        steps.duplicateStdoutOntoDescriptor2();
    steps.syncLibraryStreams();
    steps.resyncRuntimeStreams();
    return ConsoleOutcome::Created;
}
