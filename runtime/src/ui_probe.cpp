#include "ui_probe.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QPointer>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>

#include <memory>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

void describe(QAccessibleInterface* node, int depth, QString& out) {
    if (!node || !node->isValid() || node->state().invisible)
        return;
    static const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* role = roles.valueToKey(node->role());
    out += QString(depth * 2, QLatin1Char(' '));
    out += role ? QLatin1String(role) : QString::number(node->role());
    out += QLatin1Char('\t') + node->text(QAccessible::Name).simplified();
    out += QLatin1Char('\t') + node->text(QAccessible::Value).simplified();
    const QRect r = node->rect(); // screen coordinates
    out += QStringLiteral("\t%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    out += node->state().focused ? QLatin1String("\tfocused\n") : QLatin1String("\t\n");
    for (int i = 0; i < node->childCount(); ++i)
        describe(node->child(i), depth + 1, out);
}

} // namespace

void startUiProbe(QQuickWindow* window) {
    const QString path = qEnvironmentVariable("LEDGORA_UI_PROBE");
    if (path.isEmpty() || !window)
        return;
    auto* timer = new QTimer(window);
    auto last = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, window, [window = QPointer<QQuickWindow>(window), path, last] {
        if (!window)
            return;
#if defined(_WIN32)
        // Qt Quick gives its items roles and names once accessibility is on, which Qt switches on when
        // a client first asks a window for its accessible object: the probe asks as UI Automation does
        // (UiaRootObjectId), once the host has embedded the window. Elsewhere the platform's bridge
        // decides (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
        if (last->isEmpty() && window->handle())
            ::SendMessageW(reinterpret_cast<HWND>(window->winId()), WM_GETOBJECT, 0,
                           static_cast<LPARAM>(-25));
#endif
        QString text;
        describe(QAccessible::queryAccessibleInterface(window), 0, text);
        if (text == *last)
            return;
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
            *last = text;
    });
    timer->start(200);
}
