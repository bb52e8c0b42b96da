#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Text scaling to the window: a font of s design units is drawn at s * f logical pixels, with
// f = min(W / 340, max(H, 700) / 690). Only font sizes scale; the root item feeds the window size.
class TextScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(TextScale)
    Q_PROPERTY(double f READ f NOTIFY changed)
    Q_PROPERTY(double width READ width NOTIFY changed)
    Q_PROPERTY(double height READ height NOTIFY changed)

public:
    static double factor(double width, double height);

    double f() const { return f_; }
    double width() const { return width_; }
    double height() const { return height_; }
    Q_INVOKABLE void setWindowSize(double width, double height);

signals:
    void changed();

private:
    double width_ = 0;
    double height_ = 0;
    double f_ = 0;
};
