// ledgora.exe: opens the main window, starts the UI runtime with the application module in it and
// runs the message loop until the window is closed.
#include "command_line.h"
#include "console.h"
#include "host_window.h"
#include "project_description.h"

#include <windows.h>

#include <objbase.h>

#include <cstdlib>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    setUpProcessConsole();

    // The main thread is a single-threaded apartment; a failure here is not fatal to the window.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const ProjectDescription project(L"data", commandLineArguments());

    HostWindow window(project);
    if (!window.Create(L"Ledgora", {10, 10}, {1280, 720}))
        return EXIT_FAILURE;
    window.SetQuitOnClose(true);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }

    ::CoUninitialize();
    return EXIT_SUCCESS;
}
