// Drives the real ledgora.exe (with the stand-in runtime and plug-ins beside it) from outside, under
// Wine: one scenario per run, named on the command line. Prints what failed; exit code 1 on failure.
#include "launch.h"
#include "ledgora/runtime.h"
#include "probe_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Runs one named scenario against the real program and turns each broken expectation into a
// printed line and exit code 1. main stores the executable's path in g_executable, looks the
// scenario up by name and hands it a Checks object that gathers failures. Apart from the resource
// scenario, which only reads the file, a scenario starts a RunningHost, finds its main window or
// waits for its exit, and compares window state and the runtime's recorded calls with expected
// text. The call log is the main evidence, so the strings built here must match the runtime's log
// lines character for character. Scenarios that get a window finish through expectClosesCleanly,
// which also checks the shutdown.
std::vector<std::string> checkResources(const std::wstring& executable);

namespace {

// Set once by main before the scenario runs; the scenarios only read it.
std::wstring g_executable;

// Compares whole lines, so a line with an extra suffix is not counted.
size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// rfind with position 0 can match only at the start of the line. Callers end a prefix with a space
// where a longer word or number could follow.
bool hasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// True when the wanted lines appear in this order (other lines may come between).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // Index of the next wanted line, which is also how many were found so far. With wanted {a, b},
    // the lines a, x, b bring it to 2 and pass, while b, a leave it at 1 and fail. Repeated lines
    // do no harm, so uniqueness needs countOf as well.
    size_t next = 0;
    for (const auto& line : lines)
        if (next < wanted.size() && line == wanted[next])
            ++next;
    return next == wanted.size();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += "\n    " + l;
    return out;
}

// The close is posted, so this call does not wait for the host to handle it; waitForExit does the
// waiting. The log is read only after the process has ended, when shutdown calls are in it too. A
// host that hangs yields -1 and so fails the exit code check.
void expectClosesCleanly(Checks& checks, RunningHost& host, HWND window) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    const long code = host.waitForExit();
    checks.expect(code == 0,
                  "closing the window ends the program with exit code 0, got " + std::to_string(code));
    const auto calls = host.calls();
    checks.expect(countOf(calls, "view_controller_destroy") == 1,
                  "the view controller is destroyed exactly once; calls:" + joined(calls));
    checks.expect(!hasLineStartingWith(calls, "handle_message without a live controller"),
                  "no message is offered to the runtime outside the controller's life");
}

// The window at the monitor's DPI (given as the scenario's argument), its content and a resize.
void windowScenario(Checks& checks, const std::vector<std::string>& arguments) {
    // Without an argument the scenario expects 96 DPI, the unscaled size.
    const int dpi = arguments.empty() ? 96 : std::stoi(arguments[0]);
    RunningHost host({g_executable, L"", ""});
    HWND window = host.waitForMainWindow();
    checks.expect(window != nullptr, "the main window appears");
    if (!window)
        return;

    // The origin 10,10 and the size 1280 x 720 are scaled separately, with integer division, and
    // then added. At 144 DPI this gives 15,15 to 1935,1095. At 120 DPI the origin 12.5 is cut to
    // 12, so the right edge is 12 + 1600 = 1612.
    const RECT expected{10 * dpi / 96, 10 * dpi / 96, 10 * dpi / 96 + 1280 * dpi / 96,
                        10 * dpi / 96 + 720 * dpi / 96};
    const RECT actual = windowRect(window);
    checks.expect(::EqualRect(&expected, &actual) != 0,
                  "window rectangle " + describe(expected) + ", got " + describe(actual));

    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    checks.expect(std::wstring(title) == L"Ledgora", "the title is \"Ledgora\", got \"" + utf8(title) + "\"");
    // WS_OVERLAPPEDWINDOW is several bits together, so the masked value must equal the whole
    // constant; a non-zero test would accept a window with only a caption.
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    checks.expect((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW && (style & WS_VISIBLE),
                  "an overlapped, visible window");

    // A snapshot of the log from before the driver sends anything, used for the checks on startup
    // calls.
    const auto startCalls = host.calls();
    // The word "monitor" in the line matters: the runtime logs "null" there when it is handed no
    // monitor, even if the DPI comes out as 96.
    checks.expect(countOf(startCalls, "monitor_dpi monitor " + std::to_string(dpi)) == 1,
                  "the nearest monitor's DPI is asked once and is " + std::to_string(dpi) +
                      "; calls:" + joined(startCalls));
    // Mirrors the line the runtime builds from the class data; the two redraw flags make style=3.
    const std::string windowClass = "window_class style=" + std::to_string(CS_HREDRAW | CS_VREDRAW) +
                                    " icon=set cursor=set brush=none menu=none";
    // The runtime writes this line when the first top-level message reaches it with a live
    // controller, which may be later than the snapshot above, so the log is read afresh on each
    // poll.
    checks.expect(waitFor([&] { return countOf(host.calls(), windowClass) == 1; }),
                  "the window class: " + windowClass + "; calls:" + joined(host.calls()));
    checks.expect(countOf(startCalls, "apartment single-threaded") == 1,
                  "the runtime is started on a single-threaded COM apartment");
    checks.expect(hasLineStartingWith(startCalls, "view_controller_create "), "a view controller is created");
    for (const auto& line : startCalls) {
        if (line.rfind("view_controller_create ", 0) != 0)
            continue;
        // The runtime is given the client size the window had when the view was made.
        int width = 0, height = 0;
        // Sizes that cannot be parsed stay 0 and fail the comparison. Comparing with the present
        // client size works only because the scenario has not resized the window yet; keep this
        // loop ahead of the resize message.
        std::sscanf(line.c_str(), "view_controller_create %d %d", &width, &height);
        const SIZE client = clientSize(window);
        checks.expect(width == client.cx && height == client.cy, "the view is created at the client size " +
                                                                     std::to_string(client.cx) + " x " +
                                                                     std::to_string(client.cy) + ": " + line);
    }

    checks.expect(waitFor([&] { return contentFillsClient(window); }),
                  "the runtime's child window fills the client area at start");

    ::SendMessageW(window, ::RegisterWindowMessageW(kResizeMessage), 900 * dpi / 96, 600 * dpi / 96);
    // Polls until the frame has its new width and the child has caught up with the client area. At
    // 144 DPI the requested size is 1350 x 900.
    checks.expect(waitFor([&] {
                      const RECT now = windowRect(window);
                      return now.right - now.left == 900 * dpi / 96 && contentFillsClient(window);
                  }),
                  "after a resize to " + std::to_string(900 * dpi / 96) + " x " +
                      std::to_string(600 * dpi / 96) +
                      " the child window fills the new client area; window " + describe(windowRect(window)) +
                      ", child " + describe(windowRect(contentWindow(window))));

    expectClosesCleanly(checks, host, window);
}

// The tail is put on the command line as written, quotes and backslashes included; expected holds
// the UTF-8 arguments the runtime must receive, without the program name.
struct ArgumentCase {
    const wchar_t* tail;
    std::vector<std::string> expected;
};

// The runtime gets the three relative paths and the arguments after the program name, in UTF-8.
void argumentsScenario(Checks& checks, const std::vector<std::string>&) {
    // An argument holding an unpaired surrogate must arrive as an empty string. In the second case
    // the quoted "" gives the first empty entry and the lone \xD800 the second, seven arguments in
    // all. In the third, \xDC00 empties the whole first argument, "tail" included, and the escaped
    // quotes stay part of the second.
    const std::vector<ArgumentCase> cases = {
        {L"", {}},
        {L"plain \"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645\" \U0001F600x "
         L"\"\" "
         L"\xD800 \"a b\" last",
         {"plain", "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", "\U0001F600x",
          "", "", "a b", "last"}},
        {L"\"tail\xDC00\" \\\"quoted\\\"", {"", "\"quoted\""}},
    };
    // Each case starts its own host, because the command line is fixed when the process starts.
    for (const auto& c : cases) {
        RunningHost host({g_executable, c.tail, ""});
        HWND window = host.waitForMainWindow();
        checks.expect(window != nullptr, "the main window appears for \"" + utf8(c.tail) + "\"");
        if (!window)
            continue;
        const auto calls = host.calls();
        // The structure size is taken from the header the driver was built with, so a host filling
        // in a different size fails here. An empty tail must give argc=0 together with a null
        // argument array.
        const std::string description =
            std::string("engine_create struct_size=") + std::to_string(sizeof(LgrProjectDescription)) +
            " assets=data\\assets icu=data\\icudtl.dat library=data\\app.so argc=" +
            std::to_string(c.expected.size()) + (c.expected.empty() ? " argv=null" : " argv=set");
        checks.expect(countOf(calls, description) == 1,
                      "the project description " + description + "; calls:" + joined(calls));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Arguments are compared as hex, the form in which the runtime logs them: "a b" at
            // index 5 becomes "argument 5 612062". For an empty argument toHex has to give the
            // same "-" as the runtime does.
            const std::string line = "argument " + std::to_string(i) + " " + toHex(c.expected[i]);
            checks.expect(countOf(calls, line) == 1,
                          "for \"" + utf8(c.tail) + "\": " + line + "; calls:" + joined(calls));
        }
        // With seven expected arguments, index 7 must be absent. The space after the number keeps
        // "argument 1 " from matching "argument 10 ".
        checks.expect(!hasLineStartingWith(calls, "argument " + std::to_string(c.expected.size()) + " "),
                      "no argument beyond the expected ones");
        expectClosesCleanly(checks, host, window);
    }
}

// Plug-ins in their order once the view exists; the runtime sees messages first; fonts, DPI and
// activation messages.
void messagesScenario(Checks& checks, const std::vector<std::string>&) {
    RunningHost host({g_executable, L"", ""});
    HWND window = host.waitForMainWindow();
    checks.expect(window != nullptr, "the main window appears");
    if (!window)
        return;

    const auto calls = host.calls();
    // Other calls may lie between these lines; only their relative order counts.
    // view_native_window comes last, so the plug-ins must be registered before the host asks for
    // the child window's handle.
    checks.expect(
        inOrder(calls,
                {"view_controller_view", "engine_registrar SmsAutofillPlugin", "plugin_register sms_autofill",
                 "engine_registrar UrlLauncherPlugin", "plugin_register url_launcher",
                 "registrar_set_handler UrlLauncherPlugin ledgora/url_launcher", "view_native_window"}),
        "SMS auto-fill, then URL launcher, registered after the view exists; calls:" + joined(calls));
    // inOrder would accept a repeated registration, so the counts are checked separately.
    checks.expect(countOf(calls, "plugin_register sms_autofill") == 1 &&
                      countOf(calls, "plugin_register url_launcher") == 1,
                  "each plug-in registers once");

    // The driver registers the same message name as the runtime and gets the same number. The
    // default window procedure answers such a message with 0, so the non-zero answer shows that
    // the runtime's result came back through the host.
    const LRESULT answer = ::SendMessageW(window, ::RegisterWindowMessageW(kProbeMessage), 0, 0);
    checks.expect(answer == kProbeAnswer,
                  "a message the runtime consumes is answered with the runtime's result");

    // SendMessageW returns once the host has handled the message, so the count can be read right
    // after it, without polling.
    checks.expect(countOf(host.calls(), "reload_system_fonts") == 0, "no font reload before a font change");
    ::SendMessageW(window, WM_FONTCHANGE, 0, 0);
    checks.expect(countOf(host.calls(), "reload_system_fonts") == 1,
                  "a font change reloads the runtime's fonts");

    // Left and top travel in one parameter, width and height in the other; the runtime rebuilds
    // the rectangle 100,120 to 1100,820 from them.
    const RECT suggested{100, 120, 100 + 1000, 120 + 700};
    ::SendMessageW(window, ::RegisterWindowMessageW(kSuggestDpiChangeMessage), packPair(100, 120),
                   static_cast<LPARAM>(packPair(1000, 700)));
    const RECT moved = windowRect(window);
    checks.expect(::EqualRect(&moved, &suggested) != 0, "a DPI change moves the window to the suggested " +
                                                            describe(suggested) + ", got " + describe(moved));
    checks.expect(waitFor([&] { return contentFillsClient(window); }),
                  "the child window fills the client area after the DPI change");

    HWND content = contentWindow(window);
    // GetFocus would report only the driver's own thread, so the focus is read from the host's
    // main thread. If the query fails, the zeroed structure leaves hwndFocus null.
    auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        ::GetGUIThreadInfo(host.threadId(), &info);
        return info.hwndFocus;
    };
    checks.expect(focused() == content, "the child window has the keyboard focus at start");
    ::SendMessageW(window, ::RegisterWindowMessageW(kFocusAwayMessage), 0, 0);
    // Shows that the focus really left the child; otherwise the activation check below would pass
    // without the host doing anything.
    checks.expect(focused() == window, "the focus moved away from the child window");
    ::SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    checks.expect(focused() == content, "activation gives the child window the keyboard focus back");

    expectClosesCleanly(checks, host, window);
}

// mode must be spelled exactly as the runtime compares it; standardError is the complete expected
// output, with "" meaning that nothing may be written.
struct FailureCase {
    const char* mode;
    const char* standardError;
};

// A runtime that cannot make its view: exit code 1, and the line on standard error only when there is
// no view controller at all.
void failuresScenario(Checks& checks, const std::vector<std::string>&) {
    const std::vector<FailureCase> cases = {
        {"engine", "Failed to create view controller.\n"},
        {"controller", "Failed to create view controller.\n"},
        {"view", ""},
        {"controller_engine", ""},
    };
    for (const auto& c : cases) {
        RunningHost host({g_executable, L"", c.mode});
        // Both the error text and the log are read after this wait, since standardError may be
        // called only once the process has ended.
        const long code = host.waitForExit();
        checks.expect(code == 1, std::string(c.mode) + ": exit code 1, got " + std::to_string(code));
        const std::string error = host.standardError();
        checks.expect(error == c.standardError, std::string(c.mode) + ": standard error \"" +
                                                    c.standardError + "\", got \"" + error + "\"");
        const auto calls = host.calls();
        // In the modes "engine" and "controller" the runtime returns no controller, so there is
        // nothing to destroy. In the other two the host holds a controller that lacks a view or an
        // engine and must still release it.
        const bool controllerMade =
            std::string(c.mode) == "view" || std::string(c.mode) == "controller_engine";
        checks.expect(countOf(calls, "view_controller_destroy") == (controllerMade ? 1u : 0u),
                      std::string(c.mode) +
                          ": a controller that was made is destroyed once; calls:" + joined(calls));
        checks.expect(!hasLineStartingWith(calls, "plugin_register"),
                      std::string(c.mode) + ": no plug-in is registered");
    }
}

// Starts no process. Each text returned by checkResources is already a failure, so it is recorded
// with a false condition.
void resourcesScenario(Checks& checks, const std::vector<std::string>&) {
    for (const auto& failure : checkResources(g_executable))
        checks.expect(false, failure);
}

using Scenario = void (*)(Checks&, const std::vector<std::string>&);

// "/opt/ledgora.exe" becomes "Z:\opt\ledgora.exe"; a path without a leading slash only has its
// slashes turned.
std::wstring windowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    // A Unix path from the test script: Wine shows the root folder as drive Z.
    if (!wide.empty() && wide[0] == L'/')
        wide = L"Z:" + wide;
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

} // namespace

int main(int argc, char** argv) {
    const std::map<std::string, Scenario> scenarios = {
        {"window", windowScenario},     {"arguments", argumentsScenario}, {"messages", messagesScenario},
        {"failures", failuresScenario}, {"resources", resourcesScenario},
    };
    // Wrong usage returns 2, which a calling script can tell from the 1 of a failed scenario. The
    // name is checked here, so the later lookup with at() cannot throw.
    if (argc < 3 || !scenarios.count(argv[2])) {
        std::fprintf(stderr, "usage: wine_driver PATH-TO-ledgora.exe SCENARIO [ARGUMENT...]\n");
        return 2;
    }
    g_executable = windowsPath(argv[1]);
    Checks checks;
    // With exactly three entries in argv the range is empty, and the scenario falls back to its
    // defaults.
    scenarios.at(argv[2])(checks, std::vector<std::string>(argv + 3, argv + argc));
    for (const auto& failure : checks.failures())
        std::printf("FAILED: %s\n", failure.c_str());
    std::printf("%s: %s\n", argv[2], checks.failures().empty() ? "passed" : "failed");
    return checks.failures().empty() ? 0 : 1;
}
