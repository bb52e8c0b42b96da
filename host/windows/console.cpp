/*
 * Binds the steps of setUpConsole to Win32, C runtime and UI runtime calls. Filling in the steps
 * runs none of them; setUpConsole picks those it needs.
 */
#include "console.h"

#include "ledgora/runtime.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace {

// freopen_s returns zero on success, so true means the stream now writes to the console.
bool reopenOnConsole(FILE* stream) {
    FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0;
}

} // namespace

ConsoleOutcome setUpProcessConsole() {
    ConsoleSteps steps;
    steps.attachToParent = [] { return ::AttachConsole(ATTACH_PARENT_PROCESS) != 0; };
    steps.debuggerPresent = [] { return ::IsDebuggerPresent() != 0; };
    steps.createConsole = [] { return ::AllocConsole() != 0; };
    steps.reopenStdoutOnConsole = [] { return reopenOnConsole(stdout); };
    steps.reopenStderrOnConsole = [] { return reopenOnConsole(stderr); };
    steps.duplicateStdoutOntoDescriptor1 = [] { _dup2(_fileno(stdout), 1); };
    steps.duplicateStdoutOntoDescriptor2 = [] { _dup2(_fileno(stdout), 2); };
    // Called with its default argument, true, which keeps the C++ streams in step with stdio.
    steps.syncLibraryStreams = [] { std::ios::sync_with_stdio(); };
    steps.resyncRuntimeStreams = [] { lgr_resync_output_streams(); };
    return setUpConsole(steps);
}
