#pragma once
// Which console the program writes to. Started from a console, it attaches to that console and creates
// none; under a debugger without one, it creates its own and points the standard streams at it;
// otherwise it has no console. Free of Windows calls so that the decision can be checked anywhere.
#include <functional>

struct ConsoleSteps {
    std::function<bool()> attachToParent;
    std::function<bool()> debuggerPresent;
    std::function<bool()> createConsole;
    std::function<bool()> reopenStdoutOnConsole;
    std::function<bool()> reopenStderrOnConsole;
    std::function<void()> duplicateStdoutOntoDescriptor1;
    std::function<void()> duplicateStdoutOntoDescriptor2;
    std::function<void()> syncLibraryStreams;
    std::function<void()> resyncRuntimeStreams;
};

enum class ConsoleOutcome { Attached, Created, None };

ConsoleOutcome setUpConsole(const ConsoleSteps& steps);
