#include "AssetPicture.h"

#include "PictureDrawing.h"
#include "core/ErrorLog.h"

#include <QQuickWindow>
#include <QResource>
#include <QSGImageNode>
#include <QSGTexture>

#include <memory>

namespace {

// The image node with the texture it shows and the picture it was made from.
struct PictureNode : QSGNode {
    QSGImageNode* image = nullptr;
    std::unique_ptr<QSGTexture> texture;
    int generation = -1;
};

} // namespace

AssetPicture::AssetPicture(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

QImage AssetPicture::fromPam(const QByteArray& data) {
    static const QByteArray kEnd = QByteArrayLiteral("ENDHDR\n");
    const qsizetype end = data.indexOf(kEnd);
    if (!data.startsWith("P7\n") || end < 0)
        return {};
    long long width = 0, height = 0, depth = 0, maxval = 0;
    QByteArray tuple;
    for (const QByteArray& line : data.mid(3, end - 3).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 2)
            continue;
        bool ok = true;
        if (words[0] == "WIDTH")
            width = words[1].toLongLong(&ok);
        else if (words[0] == "HEIGHT")
            height = words[1].toLongLong(&ok);
        else if (words[0] == "DEPTH")
            depth = words[1].toLongLong(&ok);
        else if (words[0] == "MAXVAL")
            maxval = words[1].toLongLong(&ok);
        else if (words[0] == "TUPLTYPE")
            tuple = words[1];
        if (!ok)
            return {};
    }
    constexpr long long kLargestSide = 1 << 14;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || depth != 4 ||
        maxval != 255 || tuple != "RGB_ALPHA")
        return {};
    const qsizetype pixels = end + kEnd.size();
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    if (data.size() - pixels != rowBytes * height)
        return {};
    // The picture reads the pixels where they are, holding a reference to the bytes: no copy.
    auto* held = new QByteArray(data);
    return QImage(
        reinterpret_cast<const uchar*>(held->constData() + pixels), static_cast<int>(width),
        static_cast<int>(height), rowBytes, QImage::Format_RGBA8888,
        [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, held);
}

void AssetPicture::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    picture_ = {};
    if (!name.isEmpty()) {
        // Decompressed once into a buffer of the picture's size, which the picture then shows (a
        // QFile's readAll grows a buffer to twice that, and the picture would be a second copy).
        const QResource resource(QStringLiteral(":/Ledgora/assets/%1.pam").arg(name));
        if (resource.isValid())
            picture_ = fromPam(resource.compressionAlgorithm() == QResource::NoCompression
                                   ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                             static_cast<qsizetype>(resource.size()))
                                   : resource.uncompressedData());
        if (picture_.isNull())
            ErrorLog::write(QStringLiteral("picture %1 could not be read").arg(name));
    }
    ++generation_;
    updateImplicitSize();
    emit nameChanged();
    update();
}

QRectF AssetPicture::shownRect() const {
    return fittedRect(picture_.size(), size());
}

void AssetPicture::updateImplicitSize() {
    if (picture_.isNull()) {
        setImplicitSize(0, 0);
        return;
    }
    const qreal aspect = qreal(picture_.width()) / picture_.height();
    if (heightValid() && !widthValid())
        setImplicitSize(height() * aspect, picture_.height());
    else if (widthValid() && !heightValid())
        setImplicitSize(picture_.width(), width() / aspect);
    else
        setImplicitSize(picture_.width(), picture_.height());
}

void AssetPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        updateImplicitSize();
        update();
    }
}

QSGNode* AssetPicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QRectF shown = shownRect();
    if (shown.isEmpty() || !window()) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<PictureNode*>(old);
    if (!node) {
        node = new PictureNode;
        node->image = addPictureNode(window(), node, true);
    }
    if (node->generation != generation_) {
        node->texture.reset(window()->createTextureFromImage(picture_, QQuickWindow::TextureHasMipmaps));
        node->generation = generation_;
        node->image->setTexture(node->texture.get());
        node->image->setSourceRect(QRectF(QPointF(0, 0), node->texture->textureSize()));
    }
    node->image->setRect(shown);
    return node;
}
