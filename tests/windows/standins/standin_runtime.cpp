// Stand-in UI runtime for the host tests: implements the embedding interface, records every call with
// its arguments, draws nothing but owns a real child window. LEDGORA_STANDIN_FAIL makes one step fail:
// "engine" (no engine), "controller" (no view controller), "view" (no view), "controller_engine" (a
// controller without engine).
#include "call_log.h"
#include "ledgora/runtime.h"
#include "probe_messages.h"

#include <windows.h>

#include <objbase.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

// Implements the embedding interface with just enough behaviour for a host to run against, and
// logs the calls it receives. The host creates an engine, hands it to a view controller that owns
// it from then on, and gets the view and engine back from that controller. Top-level messages are
// offered here first: a few registered ones make the runtime act on the window, and the rest are
// declined so that the host handles them. The live controller set is shared by create, destroy and
// message handling, and exposes messages offered outside a controller's life. Log lines are
// compared as exact text by the driver, so their wording is part of the contract.
struct LgrRegistrar {
    std::string name;
};
// Owns its registrars by plug-in name; pointers handed out for them end with the engine.
struct LgrEngine {
    std::map<std::string, std::unique_ptr<LgrRegistrar>> registrars;
};
// A null window means that the view could not be made.
struct LgrView {
    HWND window = nullptr;
};
// Owns the engine and holds the view by value, so pointers to either are valid only until the
// controller is destroyed.
struct LgrViewController {
    std::unique_ptr<LgrEngine> engine;
    LgrView view;
};

namespace {

// Lets a pointer be looked up without being dereferenced, so even one to a destroyed controller
// can be tested.
std::set<LgrViewController*>& liveControllers() {
    static std::set<LgrViewController*> controllers;
    return controllers;
}

// Compares the whole word, so the mode "controller_engine" does not also trigger the "controller"
// failure. Without the variable no step fails.
bool failing(const char* step) {
    const char* mode = std::getenv("LEDGORA_STANDIN_FAIL");
    return mode && std::strcmp(mode, step) == 0;
}

std::string utf8(const wchar_t* text) {
    if (!text)
        return "(null)";
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminator, which the resize below removes: "abc" reports 4 and ends
    // as 3 characters. If the conversion fails, the one-byte buffer shrinks to an empty string.
    std::string result(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

// Hex keeps spaces, line breaks and non-ASCII bytes from disturbing the log's one line per call.
// "a b" gives 612062; an empty argument gives "-", so that it stays visible.
std::string hex(const char* bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(bytes); *p; ++p) {
        out += digits[*p >> 4];
        out += digits[*p & 15];
    }
    return out.empty() ? "-" : out;
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = ::BeginPaint(window, &paint);
        ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

HWND createViewWindow(int width, int height) {
    static const wchar_t kClass[] = L"LedgoraStandInView";
    // The class is registered once per process, however many views are created.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = viewProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        ::RegisterClassW(&windowClass);
        registered = true;
    }
    // A child window waiting for its parent, as a real runtime's view would be.
    return ::CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                             nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

} // namespace

extern "C" {

LgrEngine* lgr_engine_create(const LgrProjectDescription* project) {
    // Logged before any failure is simulated, so the description can be checked in every mode. A
    // missing project shows as argc=-1.
    appendCallLine("engine_create struct_size=" + std::to_string(project ? project->struct_size : 0) +
                   " assets=" + utf8(project ? project->assets_path : nullptr) +
                   " icu=" + utf8(project ? project->icu_data_path : nullptr) +
                   " library=" + utf8(project ? project->app_library_path : nullptr) +
                   " argc=" + std::to_string(project ? project->argument_count : -1) +
                   " argv=" + (project && project->arguments ? "set" : "null"));
    for (int i = 0; project && project->arguments && i < project->argument_count; ++i)
        appendCallLine("argument " + std::to_string(i) + " " + hex(project->arguments[i]));
    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    // Asks about the calling thread. The query fails when COM has not been initialised there, and
    // that is logged as "other".
    const bool singleThreaded = SUCCEEDED(::CoGetApartmentType(&apartment, &qualifier)) &&
                                (apartment == APTTYPE_MAINSTA || apartment == APTTYPE_STA);
    appendCallLine(std::string("apartment ") + (singleThreaded ? "single-threaded" : "other"));
    if (failing("engine"))
        return nullptr;
    return new LgrEngine;
}

void lgr_engine_reload_system_fonts(LgrEngine* engine) {
    appendCallLine(engine ? "reload_system_fonts" : "reload_system_fonts null");
}

LgrRegistrar* lgr_engine_registrar(LgrEngine* engine, const char* plugin_name) {
    appendCallLine(std::string("engine_registrar ") + (plugin_name ? plugin_name : "(null)"));
    if (!engine || !plugin_name)
        return nullptr;
    // The first request for a name creates its registrar; later ones return the same object.
    auto& slot = engine->registrars[plugin_name];
    if (!slot)
        slot = std::make_unique<LgrRegistrar>(LgrRegistrar{plugin_name});
    return slot.get();
}

// Takes over the engine. On the simulated "controller" failure the engine is deleted here, so the
// caller must not use it after a null return.
LgrViewController* lgr_view_controller_create(int width, int height, LgrEngine* engine) {
    appendCallLine("view_controller_create " + std::to_string(width) + " " + std::to_string(height) +
                   (engine ? " engine" : " null"));
    if (!engine)
        return nullptr;
    if (failing("controller")) {
        delete engine;
        return nullptr;
    }
    auto* controller = new LgrViewController;
    controller->engine.reset(engine);
    // In the mode "view" the controller is still created and counted as live, only without a
    // window, so the caller has to destroy it.
    if (!failing("view"))
        controller->view.window = createViewWindow(width, height);
    liveControllers().insert(controller);
    return controller;
}

void lgr_view_controller_destroy(LgrViewController* controller) {
    appendCallLine("view_controller_destroy");
    if (!controller)
        return;
    // The window goes first, while the controller still counts as live: destroying a child sends
    // its parent messages such as WM_PARENTNOTIFY, and the host may offer them to the runtime.
    if (controller->view.window)
        ::DestroyWindow(controller->view.window);
    liveControllers().erase(controller);
    delete controller;
}

LgrView* lgr_view_controller_view(LgrViewController* controller) {
    appendCallLine("view_controller_view");
    return controller && controller->view.window ? &controller->view : nullptr;
}

LgrEngine* lgr_view_controller_engine(LgrViewController* controller) {
    appendCallLine("view_controller_engine");
    // Only the accessor fails; the controller keeps its engine and frees it on destruction.
    if (failing("controller_engine"))
        return nullptr;
    return controller ? controller->engine.get() : nullptr;
}

bool lgr_view_controller_handle_top_level_message(LgrViewController* controller, void* window,
                                                  unsigned int message, uintptr_t wparam, intptr_t lparam,
                                                  intptr_t* result) {
    // Declines before touching result, and leaves the line that the driver looks for after closing
    // the window.
    if (!liveControllers().count(controller)) {
        appendCallLine("handle_message without a live controller");
        return false;
    }
    // Windows gives the same number to every process that registers the same name, which is how
    // these messages match the driver's.
    static const UINT probe = ::RegisterWindowMessageW(kProbeMessage);
    static const UINT suggestDpiChange = ::RegisterWindowMessageW(kSuggestDpiChangeMessage);
    static const UINT focusAway = ::RegisterWindowMessageW(kFocusAwayMessage);
    static const UINT resize = ::RegisterWindowMessageW(kResizeMessage);
    HWND hwnd = static_cast<HWND>(window);
    // Limits the class line to one per process; the driver expects to find it exactly once.
    static bool classRecorded = false;
    if (!classRecorded) {
        // Read from inside the process: Wine answers class queries from other processes only in part.
        classRecorded = true;
        appendCallLine("window_class style=" + std::to_string(::GetClassLongPtrW(hwnd, GCL_STYLE)) +
                       " icon=" + (::GetClassLongPtrW(hwnd, GCLP_HICON) ? "set" : "none") +
                       " cursor=" + (::GetClassLongPtrW(hwnd, GCLP_HCURSOR) ? "set" : "none") +
                       " brush=" + (::GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND) ? "set" : "none") +
                       " menu=" + (::GetMenu(hwnd) ? "set" : "none"));
    }
    if (message == probe) {
        *result = kProbeAnswer;
        return true;
    }
    if (message == suggestDpiChange) {
        const int left = pairLow(wparam), top = pairHigh(wparam);
        const int width = pairLow(static_cast<uintptr_t>(lparam)),
                  height = pairHigh(static_cast<uintptr_t>(lparam));
        // A rectangle pointer from the driver would mean nothing in this process, so the numbers
        // are sent and the rectangle is built here. SendMessageW returns only after the message is
        // handled, so the local stays valid long enough. The nested WM_DPICHANGED matches none of
        // the cases here, so it is declined and left to the host.
        RECT suggested{left, top, left + width, top + height};
        ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        *result = 0;
        return true;
    }
    // Width and height come as plain values, one per parameter, not packed as in the DPI message.
    // The flags keep position, stacking order and activation unchanged.
    if (message == resize) {
        ::SetWindowPos(hwnd, nullptr, 0, 0, static_cast<int>(wparam), static_cast<int>(lparam),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        *result = 0;
        return true;
    }
    if (message == focusAway) {
        ::SetFocus(hwnd);
        *result = 0;
        return true;
    }
    // Declined messages leave result unset; it holds an answer only when true is returned.
    return false;
}

uintptr_t lgr_view_native_window(LgrView* view) {
    appendCallLine("view_native_window");
    return view ? reinterpret_cast<uintptr_t>(view->window) : 0;
}

void lgr_view_show_top_level(LgrView*, const char*) {
    appendCallLine("view_show_top_level");
}

int lgr_run(void) {
    appendCallLine("run");
    return 1;
}

unsigned int lgr_monitor_dpi(void* monitor) {
    // A null monitor or a failed query gives 96. The log keeps "null" apart from "monitor", so a
    // fallback for a missing handle cannot pass for a real reading.
    UINT dpiX = 96, dpiY = 96;
    if (!monitor ||
        FAILED(::GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        dpiX = 96;
    appendCallLine(std::string("monitor_dpi ") + (monitor ? "monitor " : "null ") + std::to_string(dpiX));
    return dpiX;
}

void lgr_resync_output_streams(void) {
    appendCallLine("resync_output_streams");
}

// The handler is not kept, so it is never called; only the registrar's name and the channel are
// recorded.
void lgr_registrar_set_handler(LgrRegistrar* registrar, const char* channel, LgrChannelHandler, void*) {
    appendCallLine(std::string("registrar_set_handler ") + (registrar ? registrar->name : "(null)") + " " +
                   (channel ? channel : "(null)"));
}

} // extern "C"
