#pragma once
// What the items that draw a ready-made picture share (AssetPicture, CardAnimation): where the
// picture goes in the item, and the image node that shows it.
#include <QQuickWindow>
#include <QRectF>
#include <QSGImageNode>
#include <QSGNode>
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

// A smoothly filtered image node under `parent`, its texture owned by the caller; with `mipmaps`
// it also reads the texture's mipmaps when drawn smaller.
inline QSGImageNode* addPictureNode(QQuickWindow* window, QSGNode* parent, bool mipmaps) {
    QSGImageNode* image = window->createImageNode();
    image->setOwnsTexture(false);
    image->setFiltering(QSGTexture::Linear);
    if (mipmaps)
        image->setMipmapFiltering(QSGTexture::Linear);
    parent->appendChildNode(image);
    return image;
}
