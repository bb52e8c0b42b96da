// The console decision of the Windows host, with the Windows calls replaced by recorded steps (Wine
// always gives a program started by the test driver a console, so these paths are checked here).
#include "console_policy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ConsoleCase {
    const char* name;
    bool attaches;
    bool debugger;
    bool creates;
    bool stdoutReopens;
    bool stderrReopens;
    ConsoleOutcome outcome;
    std::vector<std::string> calls;
};

void PrintTo(const ConsoleCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsolePolicy : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsolePolicy, TakesTheStepsOfItsCase) {
    const ConsoleCase& c = GetParam();
    std::vector<std::string> calls;
    auto answer = [&](const char* step, bool result) {
        return [&calls, step, result] {
            calls.push_back(step);
            return result;
        };
    };
    auto act = [&](const char* step) { return [&calls, step] { calls.push_back(step); }; };
    ConsoleSteps steps;
    steps.attachToParent = answer("attach", c.attaches);
    steps.debuggerPresent = answer("debugger?", c.debugger);
    steps.createConsole = answer("create", c.creates);
    steps.reopenStdoutOnConsole = answer("reopen stdout", c.stdoutReopens);
    steps.reopenStderrOnConsole = answer("reopen stderr", c.stderrReopens);
    steps.duplicateStdoutOntoDescriptor1 = act("dup stdout -> 1");
    steps.duplicateStdoutOntoDescriptor2 = act("dup stdout -> 2");
    steps.syncLibraryStreams = act("sync streams");
    steps.resyncRuntimeStreams = act("runtime resync");

    EXPECT_EQ(setUpConsole(steps), c.outcome);
    EXPECT_EQ(calls, c.calls);
}

const std::vector<std::string> kCreatedAndReopened = {
    "attach", "debugger?", "create", "reopen stdout", "reopen stderr", "sync streams", "runtime resync"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsolePolicy,
    testing::Values(
        // Started from a command prompt: its console is used and none is created.
        ConsoleCase{"FromConsole", true, true, true, true, true, ConsoleOutcome::Attached, {"attach"}},
        // Started from the desktop without a debugger: no console at all.
        ConsoleCase{
            "FromDesktop", false, false, true, true, true, ConsoleOutcome::None, {"attach", "debugger?"}},
        // Under a debugger without a parent console: a new console with the streams on it.
        ConsoleCase{"UnderDebugger", false, true, true, true, true, ConsoleOutcome::Created,
                    kCreatedAndReopened},
        ConsoleCase{"ConsoleCannotBeCreated",
                    false,
                    true,
                    false,
                    true,
                    true,
                    ConsoleOutcome::None,
                    {"attach", "debugger?", "create"}},
        ConsoleCase{"StdoutCannotBeReopened",
                    false,
                    true,
                    true,
                    false,
                    true,
                    ConsoleOutcome::Created,
                    {"attach", "debugger?", "create", "reopen stdout", "dup stdout -> 1", "reopen stderr",
                     "sync streams", "runtime resync"}},
        ConsoleCase{"StderrCannotBeReopened",
                    false,
                    true,
                    true,
                    true,
                    false,
                    ConsoleOutcome::Created,
                    {"attach", "debugger?", "create", "reopen stdout", "reopen stderr", "dup stdout -> 2",
                     "sync streams", "runtime resync"}}),
    [](const testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

} // namespace
