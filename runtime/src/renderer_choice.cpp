#include "renderer_choice.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#if LEDGORA_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#endif

namespace {

#if LEDGORA_XCB
// The extensions through which an X server hands OpenGL clients a graphics card: Mesa's DRI3 and
// DRI2, NVIDIA's own GLX. Without any of them Mesa draws OpenGL on the processor (llvmpipe), a
// whole window per frame.
bool offersDirectRendering(xcb_connection_t* connection) {
    constexpr std::array<const char*, 3> kExtensions{"DRI3", "DRI2", "NV-GLX"};
    std::array<xcb_query_extension_cookie_t, kExtensions.size()> asked{};
    for (std::size_t i = 0; i < kExtensions.size(); ++i)
        asked[i] = xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(kExtensions[i])),
                                       kExtensions[i]);
    bool offered = false;
    for (const auto cookie : asked) {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
        offered = offered || (reply && reply->present);
        std::free(reply);
    }
    return offered;
}
#endif

bool openGlDrawnByProcessor() {
#if LEDGORA_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && !offersDirectRendering(x11->connection());
#else
    return false;
#endif
}

} // namespace

void chooseQuickRenderer() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (openGlDrawnByProcessor())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
