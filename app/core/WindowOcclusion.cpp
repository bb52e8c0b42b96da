/*
 * Attaches a watcher to a window as its child object and records it in a dynamic property, where
 * later lookups find it. On xcb the watcher joins the application's native event filters, asks the
 * server for visibility events on the current native window, and emits coveredChanged when the
 * covered state flips. On other platforms nothing is installed and the state stays false.
 */
#include "WindowOcclusion.h"

#include <QGuiApplication>

#if defined(LEDGORA_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {
constexpr auto kPropertyName = "_ledgora_occlusion";
} // namespace

WindowOcclusion* WindowOcclusion::of(QWindow* window) {
    if (!window)
        return nullptr;
    if (auto* existing = window->property(kPropertyName).value<WindowOcclusion*>())
        return existing;
    auto* watcher = new WindowOcclusion(window);
    window->setProperty(kPropertyName, QVariant::fromValue(watcher));
    return watcher;
}

WindowOcclusion::WindowOcclusion(QWindow* window)
    : QObject(window)
    , window_(window) {
#if defined(LEDGORA_XCB)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    watch();
    // A native window made later (shown for the first time, or made again) is watched then.
    connect(window, &QWindow::visibleChanged, this, &WindowOcclusion::watch);
#endif
}

WindowOcclusion::~WindowOcclusion() {
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void WindowOcclusion::watch() {
#if defined(LEDGORA_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // winId() would create a native window where there is none, so the handle is checked first.
    if (!window_ || !x11 || !window_->handle())
        return;
    const auto id = static_cast<xcb_window_t>(window_->winId());
    // visibleChanged also fires on hiding and on showing the same native window again; an
    // unchanged id needs no second request.
    if (id == watchedId_)
        return;
    watchedId_ = id;
    // Ask for visibility changes on top of the events Qt already asks for on this window.
    xcb_connection_t* connection = x11->connection();
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes)
        return;
    // The server replaces this client's whole event mask for the window, so without the bits read
    // back Qt would stop getting its own events.
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
#endif
}

bool WindowOcclusion::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if defined(LEDGORA_XCB)
    if (eventType != "xcb_generic_event_t" || !watchedId_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events another client sent, so it is masked off before comparing
    // types.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window != watchedId_)
        return false;
    const bool covered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    if (covered != covered_) {
        covered_ = covered;
        emit coveredChanged();
    }
#else
    (void)eventType;
    (void)message;
#endif
    // False lets Qt go on handling the event.
    return false;
}
