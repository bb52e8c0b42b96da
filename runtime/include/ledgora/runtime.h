/* The Ledgora UI runtime: a small C interface through which a host program starts the Qt Quick
 * user interface and the application module (data/app.so) inside a native window.
 *
 * Lifetime: lgr_engine_create -> lgr_view_controller_create (takes the engine) -> lgr_run
 * (Linux host) or the host's own message loop (Windows host) -> lgr_view_controller_destroy.
 * Every call is made on the host's main thread. Each function names the callers it exists for. */
#ifndef LEDGORA_RUNTIME_H
#define LEDGORA_RUNTIME_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#if defined(_WIN32)
#if defined(LEDGORA_RUNTIME_BUILD)
#define LGR_API __declspec(dllexport)
#else
#define LGR_API __declspec(dllimport)
#endif
#else
#define LGR_API __attribute__((visibility("default")))
#endif

/* The registration function of a plug-in library (which defines LEDGORA_PLUGIN_BUILD while built). */
#if defined(_WIN32)
#if defined(LEDGORA_PLUGIN_BUILD)
#define LGR_PLUGIN_API __declspec(dllexport)
#else
#define LGR_PLUGIN_API __declspec(dllimport)
#endif
#else
#define LGR_PLUGIN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LgrEngine LgrEngine;
typedef struct LgrViewController LgrViewController;
typedef struct LgrView LgrView;
typedef struct LgrRegistrar LgrRegistrar;

/* Where the application lives. Paths are relative to the folder of the running executable (or
 * absolute). The arguments are UTF-8 and are handed to the application module unchanged. */
typedef struct {
    size_t struct_size;              /* sizeof(LgrProjectDescription) */
    const wchar_t* assets_path;      /* e.g. L"data/assets" */
    const wchar_t* icu_data_path;    /* e.g. L"data/icudtl.dat"; optional, the system ICU is used */
    const wchar_t* app_library_path; /* e.g. L"data/app.so" */
    int argument_count;
    const char* const* arguments;
} LgrProjectDescription;

/* Callers: both hosts (HostWindow::OnWindowCreated, host/linux main) at start.
 * Creates the engine: the Qt application object, the QML engine and the loaded application module.
 * Returns NULL when the module cannot be loaded or has no entry point. */
LGR_API LgrEngine* lgr_engine_create(const LgrProjectDescription* project);
/* Caller: the Windows host (HostWindow::HandleMessage) on WM_FONTCHANGE.
 * Re-reads the installed fonts and redraws. */
LGR_API void lgr_engine_reload_system_fonts(LgrEngine* engine);
/* Callers: both hosts, once per plug-in, to hand each plug-in its registrar.
 * The registrar through which the named plug-in registers its channel handlers. */
LGR_API LgrRegistrar* lgr_engine_registrar(LgrEngine* engine, const char* plugin_name);

/* Callers: both hosts, right after lgr_engine_create.
 * Creates the view (width x height physical pixels), takes ownership of the engine and starts the
 * application module. Returns NULL on failure; the engine is destroyed in that case. */
LGR_API LgrViewController* lgr_view_controller_create(int width, int height, LgrEngine* engine);
/* Callers: both hosts, when the window goes (Windows: HostWindow::DestroyViewController). */
LGR_API void lgr_view_controller_destroy(LgrViewController* controller);
/* Callers: both hosts, to check the view exists and to embed or show it. */
LGR_API LgrView* lgr_view_controller_view(LgrViewController* controller);
/* Callers: both hosts, for the engine the controller now owns (font reloads, plug-in registrars). */
LGR_API LgrEngine* lgr_view_controller_engine(LgrViewController* controller);
/* Caller: the Windows host (HostWindow::HandleMessage), for every message of its window.
 * Offers a message of the host's top-level window to the runtime. Returns true when it was consumed;
 * *result then holds the answer. Meaningful on Windows only. */
LGR_API bool lgr_view_controller_handle_top_level_message(LgrViewController* controller, void* window,
                                                          unsigned int message, uintptr_t wparam,
                                                          intptr_t lparam, intptr_t* result);

/* Caller: the Windows host (HostWindow::OnWindowCreated), to make the view its child window.
 * The native window the runtime draws into (HWND on Windows, X11 window id under xcb). */
LGR_API uintptr_t lgr_view_native_window(LgrView* view);
/* Caller: the Linux host, which has no window of its own.
 * Shows the view as a top-level window of its own with the given UTF-8 title. */
LGR_API void lgr_view_show_top_level(LgrView* view, const char* title);

/* Caller: the Linux host (the Windows host runs its own message loop).
 * Runs the event loop until the last window closes; returns the loop's exit code. */
LGR_API int lgr_run(void);

/* Caller: the Windows host (Win32Window::Create), to scale the window to its monitor.
 * DPI of a monitor (96 = 100%); 96 where the platform cannot tell. */
LGR_API unsigned int lgr_monitor_dpi(void* monitor);
/* Caller: the Windows host (console set-up), after it reopened the standard streams on a console.
 * Picks up standard streams that the host reopened after start (a console created late). */
LGR_API void lgr_resync_output_streams(void);

/* Plug-ins. A plug-in library exports one registration function taking a registrar and, in it, sets
 * a handler for its channel. The application module calls channels by name through the runtime. */
typedef struct {
    bool ok;     /* the call was handled */
    char* value; /* UTF-8 result (malloc'ed, freed by the runtime) or NULL */
} LgrChannelResult;
typedef LgrChannelResult (*LgrChannelHandler)(const char* method, const char* argument, void* user_data);
/* Caller: the URL-launcher plug-in, whose channel the application module calls to open web pages. */
LGR_API void lgr_registrar_set_handler(LgrRegistrar* registrar, const char* channel,
                                       LgrChannelHandler handler, void* user_data);

#ifdef __cplusplus
}
#endif

#endif
