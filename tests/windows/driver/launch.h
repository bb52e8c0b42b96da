#pragma once
// Starting ledgora.exe under test and watching it from outside, as the user's desktop would.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Collected failures of one scenario; every check records what it expected when it fails.
class Checks {
public:
    void expect(bool ok, const std::string& what) {
        if (!ok)
            failures_.push_back(what);
    }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::vector<std::string> failures_;
};

// Polls condition until it holds or the deadline passes; true when it held.
bool waitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::seconds(30));

std::string utf8(const std::wstring& text);
std::string toHex(const std::string& bytes);
std::string describe(const RECT& rect);

struct Launch {
    std::wstring executable;    // Windows path of ledgora.exe
    std::wstring argumentsTail; // the command line after the quoted program name
    std::string failMode;       // LEDGORA_STANDIN_FAIL for the stand-in runtime, or empty
};

class RunningHost {
public:
    explicit RunningHost(const Launch& launch);
    ~RunningHost();
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    // The host's top-level window, once it exists (nullptr when it never appeared).
    HWND waitForMainWindow();
    // Waits for the process to end; its exit code, or -1 after the deadline (the process is then killed).
    long waitForExit();
    // What the host wrote to its standard error, line ends as "\n"; call after waitForExit.
    std::string standardError();
    // The calls the stand-ins recorded, one per line.
    std::vector<std::string> calls() const;
    DWORD threadId() const { return process_.dwThreadId; }

private:
    PROCESS_INFORMATION process_{};
    HANDLE errorRead_ = nullptr;
    std::wstring logPath_;
    std::string error_;
    bool errorCollected_ = false;
};

// Window geometry as the desktop sees it.
RECT windowRect(HWND window);
SIZE clientSize(HWND window);
HWND contentWindow(HWND mainWindow);
// The content window covers the whole client area of its parent and is visible.
bool contentFillsClient(HWND mainWindow);
