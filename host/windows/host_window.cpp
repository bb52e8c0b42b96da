/*
 * Ties the runtime's view controller to the life of a Win32 window. Creation builds the
 * controller, registers the plugins and hands the view's native window to the base class as child
 * content. While the controller exists, messages go through it before they reach the base class.
 */
#include "host_window.h"

#include "ledgora/sms_autofill_plugin.h"
#include "ledgora/url_launcher_plugin.h"

#include <cstdio>

HostWindow::HostWindow(const ProjectDescription& project)
    : project_(project) {}

HostWindow::~HostWindow() {
    DestroyViewController();
}

bool HostWindow::OnWindowCreated() {
    if (!Win32Window::OnWindowCreated())
        return false;

    const RECT frame = GetClientArea();
    LgrEngine* engine = lgr_engine_create(project_.get());
    // The view starts at the client area's size: left and right edges of 0 and 1264 give a width
    // of 1264.
    viewController_ = lgr_view_controller_create(frame.right - frame.left, frame.bottom - frame.top, engine);
    if (!viewController_)
        std::fputs("Failed to create view controller.\n", stderr);
    // On failure a controller that was created stays in the member, and DestroyViewController
    // releases it later.
    if (!viewController_ || !lgr_view_controller_engine(viewController_) ||
        !lgr_view_controller_view(viewController_))
        return false;

    engine = lgr_view_controller_engine(viewController_);
    ledgora_sms_autofill_register(lgr_engine_registrar(engine, LEDGORA_SMS_AUTOFILL_REGISTRAR));
    ledgora_url_launcher_register(lgr_engine_registrar(engine, LEDGORA_URL_LAUNCHER_REGISTRAR));

    SetChildContent(
        reinterpret_cast<HWND>(lgr_view_native_window(lgr_view_controller_view(viewController_))));
    return true;
}

void HostWindow::OnWindowDestroyed() {
    // The controller is destroyed before the base class deals with the window's end.
    DestroyViewController();
    Win32Window::OnWindowDestroyed();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    // The runtime sees the top-level window's messages first and may answer them itself.
    if (viewController_) {
        intptr_t result = 0;
        if (lgr_view_controller_handle_top_level_message(viewController_, window, message, wparam, lparam,
                                                         &result))
            return result;
    }

    if (message == WM_FONTCHANGE && viewController_)
        lgr_engine_reload_system_fonts(lgr_view_controller_engine(viewController_));

    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void HostWindow::DestroyViewController() {
    if (viewController_) {
        lgr_view_controller_destroy(viewController_);
        // Clearing the pointer makes a second call, such as the destructor's after
        // OnWindowDestroyed, do nothing.
        viewController_ = nullptr;
    }
}
