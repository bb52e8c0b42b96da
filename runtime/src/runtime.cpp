// The runtime's side of the embedding interface, on Qt Quick.
#include "ledgora/runtime.h"
#include "ledgora/app_module.h"
#include "renderer_choice.h"
#include "ui_probe.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QString>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

struct LgrRegistrar {
    std::string name;
};

namespace {

struct Channel {
    LgrChannelHandler handler = nullptr;
    void* userData = nullptr;
};

// One process runs one UI: the application object, the channel table and the argument storage are
// process-wide, as Qt's own application object is.
std::map<std::string, Channel>& channels() {
    static std::map<std::string, Channel> table;
    return table;
}

std::vector<std::string>& argumentStorage() {
    static std::vector<std::string> storage;
    return storage;
}

int invokeChannel(const char* channel, const char* method, const char* argument, char* value,
                  unsigned long capacity) {
    auto it = channels().find(channel ? channel : "");
    if (it == channels().end() || !it->second.handler)
        return 0;
    LgrChannelResult result =
        it->second.handler(method ? method : "", argument ? argument : "", it->second.userData);
    if (value && capacity > 0) {
        const char* text = result.value ? result.value : "";
        std::strncpy(value, text, capacity - 1);
        value[capacity - 1] = '\0';
    }
    std::free(result.value);
    return result.ok ? 1 : 0;
}

QString executableDir() {
    // Resolved from the running binary, so the tree works from any current directory.
    return QCoreApplication::applicationDirPath();
}

QString resolve(const wchar_t* path) {
    if (!path)
        return {};
    const QString p = QString::fromWCharArray(path);
    if (QDir::isAbsolutePath(p))
        return QDir::cleanPath(p);
    return QDir::cleanPath(executableDir() + QLatin1Char('/') + p);
}

} // namespace

struct LgrEngine {
    QLibrary module;
    LgrAppEntry entry = nullptr;
    LgrAppFontsChanged fontsChanged = nullptr;
    QString assetsPath;
    QByteArray assetsPathUtf8;
    std::vector<const char*> arguments;
    std::map<std::string, std::unique_ptr<LgrRegistrar>> registrars;
    std::unique_ptr<QQmlEngine> qml;
};

struct LgrView {
    std::unique_ptr<QQuickView> window;
    // Windows: the host's top-level window, seen by Qt as the view's parent.
    std::unique_ptr<QWindow> hostWindow;
};

struct LgrViewController {
    std::unique_ptr<LgrEngine> engine;
    LgrView view;
};

extern "C" {

LgrEngine* lgr_engine_create(const LgrProjectDescription* project) {
    if (!project || project->struct_size < sizeof(LgrProjectDescription))
        return nullptr;
    auto& storage = argumentStorage();
    storage.clear();
    storage.emplace_back("ledgora");
    for (int i = 0; i < project->argument_count; ++i)
        storage.emplace_back(project->arguments && project->arguments[i] ? project->arguments[i] : "");

    if (!QGuiApplication::instance()) {
        // QGuiApplication keeps references to argc/argv for its whole life.
        static char programName[] = "ledgora";
        static int argc = 1;
        static char* argv[] = {programName, nullptr};
        new QGuiApplication(argc, argv);
        chooseQuickRenderer();
    }

    auto engine = std::make_unique<LgrEngine>();
    // Bound lazily, as the dynamic linker does by default: resolving every symbol of the module up
    // front costs start-up time for functions the first screen never calls.
    engine->module.setFileName(resolve(project->app_library_path));
    if (!engine->module.load()) {
        std::fprintf(stderr, "ledgora: cannot load the application module: %s\n",
                     qPrintable(engine->module.errorString()));
        return nullptr;
    }
    engine->entry = reinterpret_cast<LgrAppEntry>(engine->module.resolve(LGR_APP_ENTRY_SYMBOL));
    engine->fontsChanged =
        reinterpret_cast<LgrAppFontsChanged>(engine->module.resolve(LGR_APP_FONTS_CHANGED_SYMBOL));
    if (!engine->entry) {
        std::fprintf(stderr, "ledgora: the application module has no entry point\n");
        return nullptr;
    }
    engine->assetsPath = resolve(project->assets_path);
    engine->assetsPathUtf8 = engine->assetsPath.toUtf8();
    for (std::size_t i = 1; i < storage.size(); ++i)
        engine->arguments.push_back(storage[i].c_str());
    engine->qml = std::make_unique<QQmlEngine>();
    // Before the window: what the module puts in place here (its fonts) the window finds when it is
    // created, instead of laying out all its text again on the first frame.
    if (const auto prepare = reinterpret_cast<LgrAppPrepare>(engine->module.resolve(LGR_APP_PREPARE_SYMBOL)))
        prepare(engine->qml.get());
    return engine.release();
}

void lgr_engine_reload_system_fonts(LgrEngine* engine) {
    if (engine && engine->fontsChanged)
        engine->fontsChanged();
}

LgrRegistrar* lgr_engine_registrar(LgrEngine* engine, const char* plugin_name) {
    if (!engine || !plugin_name)
        return nullptr;
    auto& slot = engine->registrars[plugin_name];
    if (!slot)
        slot = std::make_unique<LgrRegistrar>(LgrRegistrar{plugin_name});
    return slot.get();
}

LgrViewController* lgr_view_controller_create(int width, int height, LgrEngine* engine) {
    if (!engine)
        return nullptr;
    auto controller = std::make_unique<LgrViewController>();
    controller->engine.reset(engine);
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* qml = controller->engine->qml.get();
    controller->view.window = std::make_unique<QQuickView>(qml, nullptr);
    controller->view.window->setResizeMode(QQuickView::SizeRootObjectToView);
    controller->view.window->resize(width, height);

    LgrAppHost host{};
    host.struct_size = sizeof(LgrAppHost);
    host.qml_engine = qml;
    host.quick_window = controller->view.window.get();
    host.assets_path = controller->engine->assetsPathUtf8.constData();
    host.argument_count = static_cast<int>(controller->engine->arguments.size());
    host.arguments = controller->engine->arguments.data();
    host.invoke_channel = &invokeChannel;
    if (controller->engine->entry(&host) != 0)
        return nullptr;
    if (controller->view.window->status() == QQuickView::Error)
        return nullptr;
    startUiProbe(controller->view.window.get());
    return controller.release();
}

void lgr_view_controller_destroy(LgrViewController* controller) {
    if (!controller)
        return;
    // The window goes before the engine that created its items, and before the parent it sits in.
    controller->view.window.reset();
    controller->view.hostWindow.reset();
    delete controller;
}

LgrView* lgr_view_controller_view(LgrViewController* controller) {
    return controller && controller->view.window ? &controller->view : nullptr;
}

LgrEngine* lgr_view_controller_engine(LgrViewController* controller) {
    return controller ? controller->engine.get() : nullptr;
}

bool lgr_view_controller_handle_top_level_message(LgrViewController* controller, void* window, unsigned int,
                                                  uintptr_t, intptr_t, intptr_t*) {
#if defined(_WIN32)
    // The host has made the view a child of its window; from the first message on, Qt knows that
    // parent too, so the view is laid out, shown and focused as a child window.
    LgrView* view = controller ? &controller->view : nullptr;
    if (view && view->window && window && !view->hostWindow) {
        view->hostWindow.reset(QWindow::fromWinId(reinterpret_cast<WId>(window)));
        view->window->setParent(view->hostWindow.get());
        view->window->show();
    }
#else
    (void)controller;
    (void)window;
#endif
    // Qt handles its own window's messages; nothing to consume on the host's behalf.
    return false;
}

uintptr_t lgr_view_native_window(LgrView* view) {
    if (!view || !view->window)
        return 0;
#if defined(_WIN32)
    view->window->setFlags(view->window->flags() | Qt::FramelessWindowHint);
#endif
    return static_cast<uintptr_t>(view->window->winId());
}

void lgr_view_show_top_level(LgrView* view, const char* title) {
    if (!view || !view->window)
        return;
    view->window->setTitle(QString::fromUtf8(title ? title : ""));
    view->window->show();
}

int lgr_run(void) {
    return QGuiApplication::instance() ? QGuiApplication::exec() : 1;
}

unsigned int lgr_monitor_dpi(void* monitor) {
#if defined(_WIN32)
    // GetDpiForMonitor (Windows 8.1 and later), looked up so that older systems fall back to the
    // system DPI.
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (HMODULE shcore = ::LoadLibraryW(L"Shcore.dll")) {
        auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpiX = 0, dpiY = 0;
        const bool known =
            getDpi && monitor && SUCCEEDED(getDpi(static_cast<HMONITOR>(monitor), 0, &dpiX, &dpiY));
        ::FreeLibrary(shcore);
        if (known && dpiX > 0)
            return dpiX;
    }
    if (HDC screen = ::GetDC(nullptr)) {
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
        ::ReleaseDC(nullptr, screen);
        if (dpi > 0)
            return static_cast<unsigned int>(dpi);
    }
    return 96u;
#else
    (void)monitor;
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<unsigned int>(screen->logicalDotsPerInch()) : 96u;
#endif
}

void lgr_resync_output_streams(void) {
    std::fflush(stdout);
    std::fflush(stderr);
}

void lgr_registrar_set_handler(LgrRegistrar* registrar, const char* channel, LgrChannelHandler handler,
                               void* user_data) {
    if (!registrar || !channel)
        return;
    channels()[channel] = Channel{handler, user_data};
}

} // extern "C"
