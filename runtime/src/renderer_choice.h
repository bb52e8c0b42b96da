#pragma once

// Picks how Qt Quick draws, before the first window exists: where OpenGL would itself be rasterised
// by the processor (an X server without direct rendering: Xvfb, VNC and other virtual displays),
// Qt Quick's software renderer, which repaints only what changed; elsewhere Qt's own choice. A
// renderer named in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is left to Qt.
void chooseQuickRenderer();
