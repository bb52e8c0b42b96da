/*
 * Tracks whether an X11 window is fully obscured. of() attaches one watcher as the window's child;
 * the watcher adds visibility events to the native window's mask, and nativeEventFilter() turns
 * those events into coveredChanged(). Hiding the window or losing its native surface resets the
 * state to uncovered. Without LEDGORA_XCB or an X11 connection no filter is installed and
 * covered() stays false.
 */
#include "WindowCover.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#if LEDGORA_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#if LEDGORA_XCB
xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

} // namespace

WindowCover* WindowCover::of(QWindow* window) {
    if (!window)
        return nullptr;
    // Direct children only, so a watcher belonging to a nested child window is not taken for this
    // one's.
    if (auto* existing = window->findChild<WindowCover*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new WindowCover(window);
}

WindowCover::WindowCover(QWindow* window)
    : QObject(window)
    , window_(window) {
#if LEDGORA_XCB
    if (!xConnection())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // The native window comes when the window is first shown, and a new one whenever Qt makes it
    // again; a hidden window is not covered, and learns its cover again when it is shown.
    window_->installEventFilter(this);
    connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            setCovered(false);
    });
    // The window may already have its native surface, in which case no SurfaceCreated event is due
    // to trigger this.
    askForVisibilityEvents();
#endif
}

bool WindowCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::PlatformSurface) {
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated) {
            askForVisibilityEvents();
        } else {
            // Forgetting the id makes the next surface subscribe afresh even if the server reuses
            // the number.
            nativeWindow_ = 0;
            setCovered(false);
        }
    }
    return QObject::eventFilter(watched, event);
}

WindowCover::~WindowCover() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowCover::askForVisibilityEvents() {
#if LEDGORA_XCB
    xcb_connection_t* connection = xConnection();
    // winId() would force a native window into being, so one without a platform handle waits for
    // SurfaceCreated.
    if (!connection || !window_->handle())
        return;
    const auto id = static_cast<xcb_window_t>(window_->winId());
    if (id == nativeWindow_)
        return;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes)
        return;
    // Setting the event mask replaces it whole: with the visibility bit alone, Qt would stop
    // getting this window's input and expose events.
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    nativeWindow_ = id;
    setCovered(false);
#endif
}

bool WindowCover::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if LEDGORA_XCB
    if (nativeWindow_ == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // types.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window == nativeWindow_)
        setCovered(visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}

void WindowCover::setCovered(bool covered) {
    if (covered == covered_)
        return;
    covered_ = covered;
    emit coveredChanged();
}
