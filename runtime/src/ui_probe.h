#pragma once
class QQuickWindow;

// What a screen reader reads from the window, written to the file LEDGORA_UI_PROBE names, for tests
// that drive the real program from outside (the Windows product under Wine, where no UI Automation
// client runs). One line per node shown, indented by depth, tab-separated: role, name, value, place
// on the screen (x,y,w,h), and "focused" for the node with the focus. Rewritten whenever it changes;
// without the variable nothing is started.
void startUiProbe(QQuickWindow* window);
