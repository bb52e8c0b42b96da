#include "AssetPicture.h"

#include "PictureDrawing.h"
#include "core/ErrorLog.h"

#include <QQuickWindow>
#include <QResource>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The image node with the texture it shows and the picture it was made from.
struct PictureNode : QSGNode {
    QSGImageNode* image = nullptr;
    // The image node does not own its texture, so this pointer must keep it alive for as long as
    // the node shows it.
    std::unique_ptr<QSGTexture> texture;
    // Starts below the item's first generation_ of 0, so a new node gets its texture on its first
    // paint.
    int generation = -1;
};

} // namespace

AssetPicture::AssetPicture(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

namespace {

// One image of a PAM stream: its header's fields and where its pixels begin and end.
struct PamImage {
    long long width = 0, height = 0, depth = 0, maxval = 0;
    QByteArray tuple;
    qsizetype pixels = 0;
    qsizetype end = 0;
};

// The image that starts at `from`, or nothing when its header is not one of 8-bit samples, a side
// is not of a size our pictures can have, or its pixels are cut short.
std::optional<PamImage> readPamImage(const QByteArray& data, qsizetype from) {
    static const QByteArray kEnd = QByteArrayLiteral("ENDHDR\n");
    const qsizetype end = data.indexOf(kEnd, from);
    if (data.mid(from, 3) != "P7\n" || end < 0)
        return std::nullopt;
    PamImage image;
    for (const QByteArray& line : data.mid(from + 3, end - from - 3).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 2)
            continue;
        bool ok = true;
        if (words[0] == "WIDTH")
            image.width = words[1].toLongLong(&ok);
        else if (words[0] == "HEIGHT")
            image.height = words[1].toLongLong(&ok);
        else if (words[0] == "DEPTH")
            image.depth = words[1].toLongLong(&ok);
        else if (words[0] == "MAXVAL")
            image.maxval = words[1].toLongLong(&ok);
        else if (words[0] == "TUPLTYPE")
            image.tuple = words[1];
        if (!ok)
            return std::nullopt;
    }
    constexpr long long kLargestSide = 1 << 14;
    if (image.width <= 0 || image.height <= 0 || image.width > kLargestSide || image.height > kLargestSide ||
        image.depth <= 0 || image.depth > 4 || image.maxval != 255)
        return std::nullopt;
    image.pixels = end + kEnd.size();
    image.end = image.pixels + static_cast<qsizetype>(image.width * image.height * image.depth);
    if (image.end > data.size())
        return std::nullopt;
    return image;
}

// The image reads the pixels where they are, holding a reference to the bytes: no copy.
QImage imageOver(const QByteArray& data, const PamImage& pam, QImage::Format format) {
    auto* held = new QByteArray(data);
    return QImage(
        reinterpret_cast<const uchar*>(held->constData() + pam.pixels), static_cast<int>(pam.width),
        static_cast<int>(pam.height), static_cast<qsizetype>(pam.width * pam.depth), format,
        [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, held);
}

} // namespace

QImage AssetPicture::fromPam(const QByteArray& data) {
    const auto first = readPamImage(data, 0);
    if (!first || first->depth != 4 || first->tuple != "RGB_ALPHA")
        return {};
    if (first->end == data.size())
        return imageOver(data, *first, QImage::Format_RGBA8888);
    // A colour table (COUNT x 1) followed by the picture's indices into it.
    const auto indices = readPamImage(data, first->end);
    if (first->height != 1 || first->width > 256 || !indices || indices->depth != 1 ||
        indices->tuple != "GRAYSCALE" || indices->end != data.size())
        return {};
    QList<QRgb> table;
    const auto* colour = reinterpret_cast<const uchar*>(data.constData() + first->pixels);
    for (long long i = 0; i < first->width; ++i, colour += 4)
        table << qRgba(colour[0], colour[1], colour[2], colour[3]);
    const auto* index = reinterpret_cast<const uchar*>(data.constData() + indices->pixels);
    if (std::any_of(index, index + (indices->end - indices->pixels),
                    [&](uchar i) { return i >= table.size(); }))
        return {};
    QImage picture = imageOver(data, *indices, QImage::Format_Indexed8);
    picture.setColorTable(table);
    return picture;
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
    // For a 200 by 100 picture with only the height set, to 50, the aspect is 2 and the implicit
    // width becomes 100.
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
    // A null picture gives an empty rectangle, so it ends here and no texture is made from it.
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
