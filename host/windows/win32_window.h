#pragma once
#include <windows.h>

#include <string>

// A top-level window whose content is one child window that always fills its client area. Sizes and
// positions are given in logical units at 96 DPI and scaled by the DPI of the nearest monitor.
class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the native window, visible at once, then runs OnWindowCreated. False when either fails.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);
    // Destroys the native window, if there is one.
    void Destroy();

    // Makes content a child of this window, filling the client area, with the keyboard focus.
    void SetChildContent(HWND content);
    // When set, destroying the window posts the quit message.
    void SetQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }

    HWND GetHandle() const { return window_; }
    RECT GetClientArea() const;

protected:
    // The window's message handler; the base handles destruction, DPI and size changes, activation.
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    // Called once the native window exists. False ends the program.
    virtual bool OnWindowCreated();
    // Called when the native window is being destroyed.
    virtual void OnWindowDestroyed();

private:
    friend class WindowClassRegistrar;

    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    static Win32Window* GetThisFromHandle(HWND window) noexcept;

    HWND window_ = nullptr;
    HWND childContent_ = nullptr;
    bool quitOnClose_ = false;
};
