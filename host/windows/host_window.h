#pragma once
#include "ledgora/runtime.h"
#include "project_description.h"
#include "win32_window.h"

// The main window: the UI runtime draws the application into a child window over its client area.
class HostWindow : public Win32Window {
public:
    explicit HostWindow(const ProjectDescription& project);
    ~HostWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    void DestroyViewController();

    ProjectDescription project_;
    // Owned; it owns the runtime's view and engine. Present from OnWindowCreated to the window's end.
    LgrViewController* viewController_ = nullptr;
};
