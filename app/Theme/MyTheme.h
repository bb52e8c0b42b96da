#pragma once
#include "shell/QmlSingleton.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The one theme of the run (lightTheme) and the palette the screens share.
class MyTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(MyTheme)
    Q_PROPERTY(QColor screenBackground MEMBER screenBackground CONSTANT)
    Q_PROPERTY(QColor topBarBackground MEMBER topBarBackground CONSTANT)
    Q_PROPERTY(QColor topBarTitle MEMBER topBarTitle CONSTANT)
    Q_PROPERTY(int topBarTitleSize MEMBER topBarTitleSize CONSTANT)
    Q_PROPERTY(QColor sheetBackground MEMBER sheetBackground CONSTANT)
    Q_PROPERTY(QColor navy MEMBER navy CONSTANT)
    Q_PROPERTY(QColor teal MEMBER teal CONSTANT)
    Q_PROPERTY(QColor pale MEMBER pale CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(int titleLargeSize MEMBER titleLargeSize CONSTANT)

public:
    // The theme of the run, built at its first use.
    static MyTheme* lightTheme() { return instance(); }

    const QColor screenBackground{0x1B, 0x26, 0x2C};
    const QColor topBarBackground{0x25, 0x6D, 0x85};
    const QColor topBarTitle{0xE9, 0xF0, 0xFD};
    const int topBarTitleSize = 30; // logical pixels, not scaled
    const QColor sheetBackground{0xE9, 0xF0, 0xFD};
    const QColor navy{0x1B, 0x26, 0x2C};
    const QColor teal{0x25, 0x6D, 0x85};
    const QColor pale{0xE9, 0xF0, 0xFD};
    const QColor blue{0x32, 0x82, 0xB8};
    // The family screens set on their texts; the theme itself leaves the toolkit's default font.
    const QString fontFamily = QStringLiteral("Tajawal");
    // The toolkit's large title style (Material "headline small": 22 px).
    const int titleLargeSize = 22;
};
