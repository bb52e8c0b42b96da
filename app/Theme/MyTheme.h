#pragma once
#include "core/QmlSingleton.h"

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
    Q_PROPERTY(QColor navy MEMBER navy CONSTANT)
    Q_PROPERTY(QColor teal MEMBER teal CONSTANT)
    Q_PROPERTY(QColor pale MEMBER pale CONSTANT)
    Q_PROPERTY(QColor paleHint MEMBER paleHint CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor link MEMBER link CONSTANT)
    Q_PROPERTY(QColor red MEMBER red CONSTANT)
    Q_PROPERTY(QColor darkRed MEMBER darkRed CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor outlineCaption MEMBER outlineCaption CONSTANT)
    Q_PROPERTY(QColor white MEMBER white CONSTANT)
    Q_PROPERTY(QColor black MEMBER black CONSTANT)
    Q_PROPERTY(QColor dialogButton MEMBER dialogButton CONSTANT)
    Q_PROPERTY(QColor dialogCancel MEMBER dialogCancel CONSTANT)
    Q_PROPERTY(int topBarTitleSize MEMBER topBarTitleSize CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(int titleLargeSize MEMBER titleLargeSize CONSTANT)

public:
    // The theme of the run, built at its first use.
    static MyTheme* lightTheme() { return instance(); }

    // Every colour of the screens, each under one name. The screens' ground, the dialogs' dark
    // buttons and the texts on pale sheets.
    const QColor navy{0x1B, 0x26, 0x2C};
    // The top bars, the filled buttons and cards, the outlines of the sheets' fields.
    const QColor teal{0x25, 0x6D, 0x85};
    // The texts on dark grounds, the top bars' titles and the sheets' ground.
    const QColor pale{0xE9, 0xF0, 0xFD};
    // The hint of an empty field on a dark ground.
    const QColor paleHint{0xE8, 0xF0, 0xFC, 0xB3};
    // The outline of a focused input and the default tap card.
    const QColor blue{0x32, 0x82, 0xB8};
    // The ring around the control that has the keyboard's focus: at least 3:1 against the navy
    // screens, the cards, the pale sheets and the white dialogs; a white line inside it carries it on
    // the teal top bars.
    const QColor focusRing{0xE6, 0x51, 0x00};
    // The cards and rows that stand on the navy ground.
    const QColor card{0x22, 0x33, 0x3D};
    // A tappable word in a line of text.
    const QColor link{0x7F, 0xC8, 0xF8};
    // The delete actions: a ledger entry's at rest, and a party row's (and the entry's pressed).
    const QColor red{0xF4, 0x43, 0x36};
    const QColor darkRed{0xD3, 0x2F, 0x2F};
    // Why a form did not pass, under its field.
    const QColor warning{0xFF, 0x6E, 0x6E};
    // An outlined field at rest: its outline and its caption.
    const QColor outline{0x7A, 0x8A, 0x94};
    const QColor outlineCaption{0x55, 0x65, 0x6F};
    const QColor white{0xFF, 0xFF, 0xFF};
    const QColor black{0x00, 0x00, 0x00};
    // The feedback dialog's defaults: its confirm button (the toolkit's standard mid blue) and the
    // label of its cancel button.
    const QColor dialogButton{0x21, 0x96, 0xF3};
    const QColor dialogCancel{0xA0, 0xA0, 0xA4};
    const int topBarTitleSize = 30; // logical pixels, not scaled
    // The family screens set on their texts; the theme itself leaves the toolkit's default font.
    const QString fontFamily = QStringLiteral("Tajawal");
    // The toolkit's large title style (Material "headline small": 22 px).
    const int titleLargeSize = 22;
};
