/*
 * Runs the host program as a child process and gathers what a test needs to judge it: its windows,
 * its exit code, its output and the calls logged to a file. The RunningHost constructor sets up
 * the log path, environment and pipe before the process starts, because the child inherits them at
 * that moment. Tests then wait for the window or the exit, and read the collected output after the
 * exit. The destructor ends a process that is still running and removes the log. The free
 * functions measure windows and turn values into text.
 */
#include "launch.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

// The condition is tested before the clock, so it runs at least once even with a zero deadline.
// The steady clock keeps the limit unaffected by changes to the system time.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string utf8(const std::wstring& text) {
    // WideCharToMultiByte treats a zero length as an error, so empty text is answered here. The
    // first call below only measures; with an explicit length no terminator is counted or written.
    if (text.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                             0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(), length,
                          nullptr, nullptr);
    return result;
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up from becoming negative indexes: 0xA3 gives
    // digits[10] and digits[3], so "a3". Empty input gives "-", which keeps it visible in a line
    // of text.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

// Gives position and size, not the four edges: left 10, top 20, right 110, bottom 70 reads "(10,
// 20) 100 x 50".
std::string describe(const RECT& rect) {
    std::string text;
    text.append("(")
        .append(std::to_string(rect.left))
        .append(", ")
        .append(std::to_string(rect.top))
        .append(") ");
    text.append(std::to_string(rect.right - rect.left))
        .append(" x ")
        .append(std::to_string(rect.bottom - rect.top));
    return text;
}

RunningHost::RunningHost(const Launch& launch) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t file[MAX_PATH];
    ::GetTempFileNameW(folder, L"lgr", 0, file);
    // GetTempFileNameW has created the file to reserve its name; it is deleted so that a log
    // exists only if something writes one. The variables below are set in this process for the
    // child to inherit. A null value removes the fail mode, so one from an earlier launch does not
    // carry over.
    logPath_ = file;
    ::DeleteFileW(file);

    ::SetEnvironmentVariableW(L"LEDGORA_STANDIN_LOG", logPath_.c_str());
    ::SetEnvironmentVariableW(L"LEDGORA_STANDIN_FAIL",
                              launch.failMode.empty()
                                  ? nullptr
                                  : std::wstring(launch.failMode.begin(), launch.failMode.end()).c_str());

    // Both pipe ends start out inheritable, and the read end is then taken back so that the child
    // gets only the write end. The large buffer matters because nothing reads the pipe while the
    // process runs.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE errorWrite = nullptr;
    ::CreatePipe(&errorRead_, &errorWrite, &inheritable, 1 << 16);
    ::SetHandleInformation(errorRead_, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = errorWrite;
    startup.hStdError = errorWrite;

    // The quotes keep a path with spaces together, while the tail is passed on exactly as given.
    // CreateProcessW may write into this buffer, so it has to be a modifiable string.
    std::wstring commandLine;
    commandLine.append(L"\"").append(launch.executable).append(L"\"");
    if (!launch.argumentsTail.empty())
        commandLine.append(L" ").append(launch.argumentsTail);
    // Started from another folder than its own: the host's paths must not depend on it.
    if (!::CreateProcessW(launch.executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          folder, &startup, &process_)) {
        std::fprintf(stderr, "cannot start %s: error %lu\n", utf8(launch.executable).c_str(),
                     ::GetLastError());
        // A null process handle marks a failed start; waitForExit and the destructor both test for
        // it.
        process_ = {};
    }
    ::CloseHandle(errorWrite);
}

RunningHost::~RunningHost() {
    if (process_.hProcess) {
        if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(process_.hProcess, 99);
        ::CloseHandle(process_.hProcess);
        ::CloseHandle(process_.hThread);
    }
    if (errorRead_)
        ::CloseHandle(errorRead_);
    ::DeleteFileW(logPath_.c_str());
}

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

// Matches on process as well as class, since another host may have a window of the same class
// open. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK findHostWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (owner == search->processId && std::wstring(className) == L"LEDGORA_HOST_WINDOW") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// Also stops when the process ends, so a host that dies early does not use up the whole deadline.
// The window found is returned whatever ended the wait: null means none was seen, but a handle
// alone does not prove that the content had appeared.
HWND RunningHost::waitForMainWindow() {
    Search search{process_.dwProcessId, nullptr};
    waitFor([&] {
        if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0)
            return true;
        ::EnumWindows(findHostWindow, reinterpret_cast<LPARAM>(&search));
        // The host embeds its content right after creating the window: wait for that too.
        return search.found != nullptr && contentWindow(search.found) != nullptr;
    });
    return search.found;
}

// Gives -1 for a process that never started or had to be ended after 30 seconds. An exit code of
// 0xFFFFFFFF also reads as -1, as long has 32 bits on Windows.
long RunningHost::waitForExit() {
    if (!process_.hProcess)
        return -1;
    if (::WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process_.hProcess, 99);
        return -1;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
}

std::string RunningHost::standardError() {
    if (!errorCollected_) {
        // Called once the process has ended, so all it wrote is in the pipe. Only what is there is
        // read: a process it started (Wine's desktop) may still hold the write end open.
        char buffer[4096];
        DWORD available = 0, got = 0;
        while (::PeekNamedPipe(errorRead_, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
               ::ReadFile(errorRead_, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) &&
               got > 0)
            error_.append(buffer, got);
        errorCollected_ = true;
        // Only a carriage return directly before a line feed is dropped: "a\r\nb\rc" becomes
        // "a\nb\rc". The result is kept, so later calls return the same text without touching the
        // pipe.
        std::string normalised;
        for (size_t i = 0; i < error_.size(); ++i)
            if (!(error_[i] == '\r' && i + 1 < error_.size() && error_[i + 1] == '\n'))
                normalised += error_[i];
        error_ = normalised;
    }
    return error_;
}

// Reads the file afresh on each call, so later calls can return more lines. A log that was never
// written gives an empty list.
std::vector<std::string> RunningHost::calls() const {
    std::vector<std::string> lines;
    std::ifstream in(logPath_.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

RECT windowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

SIZE clientSize(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Looks at direct children only and gives null when none has the class. The main window must not
// be null, because FindWindowExW would then search the desktop's children.
HWND contentWindow(HWND mainWindow) {
    return ::FindWindowExW(mainWindow, nullptr, L"LedgoraStandInView", nullptr);
}

bool contentFillsClient(HWND mainWindow) {
    HWND content = contentWindow(mainWindow);
    if (!content || !::IsWindowVisible(content))
        return false;
    RECT client{};
    ::GetClientRect(mainWindow, &client);
    // The child's rectangle is in screen coordinates and the client's is not, so its two corners
    // are mapped as two points. With the client area at (108, 131), a child of 108, 131, 908, 731
    // becomes 0, 0, 800, 600. The size checks below keep two empty rectangles from counting as
    // filled.
    RECT child = windowRect(content);
    ::MapWindowPoints(HWND_DESKTOP, mainWindow, reinterpret_cast<POINT*>(&child), 2);
    return ::EqualRect(&client, &child) && client.right > 0 && client.bottom > 0;
}
