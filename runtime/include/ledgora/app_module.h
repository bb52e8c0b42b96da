/* The contract between the runtime and the application module (data/app.so). Both sides are built
 * with the same Qt, so the module receives the runtime's QML engine and window as plain pointers. */
#ifndef LEDGORA_APP_MODULE_H
#define LEDGORA_APP_MODULE_H

/* The module's exported functions. */
#if defined(_WIN32)
#define LGR_APP_EXPORT __declspec(dllexport)
#else
#define LGR_APP_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result of calling a plug-in channel: ok is false when no plug-in handles the channel. The value
 * is written into a buffer owned by the caller (truncated to capacity - 1 bytes). */
typedef int (*LgrInvokeChannel)(const char* channel, const char* method, const char* argument, char* value,
                                unsigned long capacity);

typedef struct {
    unsigned long struct_size;
    void* qml_engine;        /* QQmlEngine* */
    void* quick_window;      /* QQuickView*; the module sets its root source on it */
    const char* assets_path; /* absolute, UTF-8 */
    int argument_count;
    const char* const* arguments;
    LgrInvokeChannel invoke_channel;
} LgrAppHost;

/* The module's entry point, looked up by this name. Returns 0 when the root was handed over. */
typedef int (*LgrAppEntry)(const LgrAppHost* host);
#define LGR_APP_ENTRY_SYMBOL "ledgora_app_entry"

/* Optional: called once, right after the module is loaded and the runtime's QML engine is made
 * (qml_engine, a QQmlEngine*), before the runtime creates its window, for what the window must find
 * in place when it is created. Fonts belong here: a font added once a window exists makes that window
 * drop every font and lay out all its text again at its next frame. The module may start loading its
 * QML on the engine first: the engine's loader thread does that while the fonts are put in place. */
typedef void (*LgrAppPrepare)(void* qml_engine);
#define LGR_APP_PREPARE_SYMBOL "ledgora_app_prepare"

/* Optional: called when the installed fonts changed. */
typedef void (*LgrAppFontsChanged)(void);
#define LGR_APP_FONTS_CHANGED_SYMBOL "ledgora_app_fonts_changed"

#ifdef __cplusplus
}
#endif

#endif
