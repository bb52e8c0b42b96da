#pragma once
#include <QRectF>
#include <QSizeF>

#include <algorithm>

// Where a picture of the size `natural` is drawn inside a box of the size `box`: as large as fits at
// its own aspect ratio, centred. Empty when either size is empty.
inline QRectF fittedRect(const QSizeF& natural, const QSizeF& box) {
    if (natural.isEmpty() || box.isEmpty())
        return {};
    const qreal scale = std::min(box.width() / natural.width(), box.height() / natural.height());
    const QSizeF size = natural * scale;
    return {QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size};
}
