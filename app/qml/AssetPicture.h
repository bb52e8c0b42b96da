#pragma once
#include <QByteArray>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A picture of the module's own assets, fitted into the item at its own aspect ratio, centred, and
// smoothed with mipmaps when drawn smaller. Its implicit size is the picture's; when only its height
// (or only its width) is set, the other side follows the picture's aspect ratio.
//
// Image would do the same from the PNG, but reading any picture through the toolkit's readers first
// loads every image plug-in installed on the machine (with their libraries), each asked whether it
// reads the format, and then decodes the PNG: work the first screen would wait for. This item reads
// the plain RGBA pixels the build makes from each PNG (assets/<name>.pam) instead.
class AssetPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The picture's name: the PNG's file name without ".png", e.g. "logo2".
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // True once the picture has been read.
    Q_PROPERTY(bool ready READ ready NOTIFY nameChanged)

public:
    explicit AssetPicture(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    bool ready() const { return !picture_.isNull(); }

    // The picture of a PAM file of 8-bit RGBA pixels (WIDTH, HEIGHT, DEPTH 4, MAXVAL 255,
    // TUPLTYPE RGB_ALPHA), or of a PAM stream of a colour table (COUNT x 1, at most 256, RGB_ALPHA)
    // and the picture's indices into it (DEPTH 1, GRAYSCALE), as the build writes a picture of few
    // colours (assets/index_picture.py): an indexed image, a quarter of the bytes. A null image when
    // the data is anything else, is cut short or names a colour the table does not have.
    static QImage fromPam(const QByteArray& data);

signals:
    void nameChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QRectF shownRect() const;
    void updateImplicitSize();

    QString name_;
    QImage picture_;
    // Bumped when the picture changes, so the drawing side makes a new texture.
    int generation_ = 0;
};
