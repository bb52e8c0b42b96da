// The application module's entry point, called once by the runtime.
#include "AdHelper/AdService.h"
#include "Theme/Fonts.h"
#include "core/BackendOverrides.h"
#include "core/ErrorLog.h"
#include "core/Launch.h"
#include "core/Preferences.h"
#include "core/UrlLauncher.h"
#include "ledgora/app_module.h"
#include "shell/MyApp.h"

#include <QQuickStyle>
#include <QQuickView>

#include <memory>

namespace ledgora {

// Start-up: a redirected backend reported, advertising initialisation started and not awaited, the
// stored user id read, the root built on the runtime's window. The style and the fonts are in place
// already, and the root's QML is being loaded (ledgora_app_prepare).
int main(QQuickView* window) {
    backend::warnAboutOverrides();
    launch(AdService::current().initialize());
    // The root lives as long as the window it is built on; with it go the view models.
    auto* app = new MyApp(Preferences::readText(Preferences::kUserId));
    QObject::connect(window, &QObject::destroyed, [app] { delete app; });
    return app->build(window) ? 0 : 1;
}

} // namespace ledgora

extern "C" LGR_APP_EXPORT int ledgora_app_entry(const LgrAppHost* host) {
    if (!host || host->struct_size < sizeof(LgrAppHost) || !host->quick_window)
        return 1;
    if (const auto invoke = host->invoke_channel) {
        UrlLauncher::setChannel([invoke](const char* channel, const char* method, const char* argument) {
            char ignored[8];
            return invoke(channel, method, argument, ignored, sizeof ignored) != 0;
        });
    }
    return ledgora::main(static_cast<QQuickView*>(host->quick_window));
}

// Before the runtime's window exists: the style, the loading of the root's QML started on the
// engine's loader thread, and, while that thread works, the Tajawal weights the screens draw with. A
// font added once a window exists makes it drop all its fonts and lay out every text again at its
// next frame, so registering one later (even after the first frame) costs a second layout of the
// whole screen. The four weights no screen draws with are not registered (each costs a query of its
// whole file).
extern "C" LGR_APP_EXPORT void ledgora_app_prepare(void* qmlEngine) {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (qmlEngine)
        MyApp::startLoading(static_cast<QQmlEngine*>(qmlEngine));
    const QStringList missing = registerTajawal(TajawalWeights::Drawn);
    if (!missing.isEmpty())
        ErrorLog::write(QStringLiteral("Tajawal weights not loaded: %1").arg(missing.join(u',')));
}

extern "C" LGR_APP_EXPORT void ledgora_app_fonts_changed() {
    registerTajawal();
}
