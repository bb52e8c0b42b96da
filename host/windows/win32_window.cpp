/*
 * Wraps one native top-level window in a C++ object and keeps a single child window stretched over
 * its client area. Create registers the shared window class if needed and passes the object to
 * CreateWindowExW; WndProc stores that pointer in the window's user data at WM_NCCREATE and routes
 * later messages through it to the virtual HandleMessage. A process-wide count of objects, not of
 * native windows, decides when the class is unregistered. Neither the count nor the registration
 * flag is locked, so create and destroy these objects on one thread.
 */
#include "win32_window.h"

#include "ledgora/runtime.h"
#include "resource.h"

namespace {

constexpr const wchar_t kWindowClassName[] = L"LEDGORA_HOST_WINDOW";

// Live Win32Window objects: the window class is unregistered when the last one goes.
int g_activeWindowCount = 0;

using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);

// Title bar and frame follow the monitor's DPI on systems that can do it; older ones skip it.
void EnableNonClientScaling(HWND window) {
    HMODULE user32 = ::LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    // Looked up at run time because a direct import would stop the program from loading where
    // User32 lacks this function.
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    ::FreeLibrary(user32);
}

int Scale(unsigned int source, double scaleFactor) {
    return static_cast<int>(source * scaleFactor);
}

} // namespace

// Registers the window class on first need and remembers that it did.
class WindowClassRegistrar {
public:
    static WindowClassRegistrar& GetInstance() {
        static WindowClassRegistrar instance;
        return instance;
    }

    const wchar_t* GetWindowClass() {
        if (!registered_) {
            WNDCLASSW windowClass{};
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.lpfnWndProc = Win32Window::WndProc;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
            windowClass.hbrBackground = nullptr;
            windowClass.lpszMenuName = nullptr;
            windowClass.lpszClassName = kWindowClassName;
            ::RegisterClassW(&windowClass);
            registered_ = true;
        }
        return kWindowClassName;
    }

    void UnregisterWindowClass() {
        ::UnregisterClassW(kWindowClassName, nullptr);
        registered_ = false;
    }

private:
    WindowClassRegistrar() = default;
    bool registered_ = false;
};

Win32Window::Win32Window() {
    ++g_activeWindowCount;
}

Win32Window::~Win32Window() {
    // The count drops before Destroy, so the last object sees zero there and unregisters the
    // class. The derived part is already gone, so virtual calls reach this class's own
    // OnWindowDestroyed; a derived class must release its resources in its own destructor.
    --g_activeWindowCount;
    Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size) {
    Destroy();

    const wchar_t* windowClass = WindowClassRegistrar::GetInstance().GetWindowClass();

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // Dividing by 96.0 keeps the fraction: 144 DPI gives 1.5, so a width of 801 becomes 1201
    // (1201.5 truncated); integer division would give 1.
    const double scaleFactor = lgr_monitor_dpi(monitor) / 96.0;

    HWND window = ::CreateWindowExW(0, windowClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    Scale(origin.x, scaleFactor), Scale(origin.y, scaleFactor),
                                    Scale(size.width, scaleFactor), Scale(size.height, scaleFactor), nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    return OnWindowCreated();
}

void Win32Window::Destroy() {
    // Runs while window_ is still set, so an override can release what depends on it.
    // DestroyWindow then sends WM_DESTROY, which calls the hook again, and a first Create calls it
    // with no window at all; overrides must tolerate both.
    OnWindowDestroyed();
    if (window_) {
        ::DestroyWindow(window_);
        window_ = nullptr;
    }
    if (g_activeWindowCount == 0)
        WindowClassRegistrar::GetInstance().UnregisterWindowClass();
}

void Win32Window::SetChildContent(HWND content) {
    childContent_ = content;
    ::SetParent(content, window_);
    const RECT frame = GetClientArea();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    ::SetFocus(childContent_);
}

RECT Win32Window::GetClientArea() const {
    RECT frame{};
    ::GetClientRect(window_, &frame);
    return frame;
}

LRESULT CALLBACK Win32Window::WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        auto* that = static_cast<Win32Window*>(create->lpCreateParams);
        EnableNonClientScaling(window);
        // Set here rather than from CreateWindowExW's result, because messages such as WM_SIZE
        // arrive before that call returns and their handling uses window_.
        that->window_ = window;
    } else if (Win32Window* that = GetThisFromHandle(window)) {
        return that->HandleMessage(window, message, wparam, lparam);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

Win32Window* Win32Window::GetThisFromHandle(HWND window) noexcept {
    return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
    case WM_DESTROY:
        window_ = nullptr;
        OnWindowDestroyed();
        if (g_activeWindowCount == 0)
            WindowClassRegistrar::GetInstance().UnregisterWindowClass();
        if (quitOnClose_)
            ::PostQuitMessage(0);
        return 0;

    case WM_DPICHANGED: {
        // Windows supplies a rectangle already sized for the new DPI; the WM_SIZE that follows a
        // size change refits the child.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        if (childContent_) {
            const RECT frame = GetClientArea();
            ::MoveWindow(childContent_, frame.left, frame.top, frame.right - frame.left,
                         frame.bottom - frame.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        // Keyboard input goes to the focused window, so activation hands the focus on to the
        // child.
        if (childContent_)
            ::SetFocus(childContent_);
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::OnWindowCreated() {
    return true;
}

void Win32Window::OnWindowDestroyed() {}
