#pragma once
#include "core/LatestRead.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTemporaryFile>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Fetches an animation by its web address into a local file for the animation player. The player's
// own fetching goes through the QML engine's network stack, which does not know the extra CA that
// development and tests trust (LEDGORA_EXTRA_CA_FILE); this one does. Until the file is ready, and
// when it cannot be fetched, `file` is empty and the screen shows its static picture.
class AnimationFile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QUrl file READ file NOTIFY fileChanged)
    // The animation's own frame ("w" and "h" of the file): the player draws at this size unscaled.
    Q_PROPERTY(QSizeF frame READ frame NOTIFY fileChanged)

public:
    using QObject::QObject;
    ~AnimationFile() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    QUrl file() const { return file_; }
    QSizeF frame() const { return frame_; }

signals:
    void sourceChanged();
    void fileChanged();

private:
    static QCoro::Task<QByteArray> download(QUrl source);
    void keep(const QUrl& source, const QByteArray& body);

    QUrl source_;
    QUrl file_;
    QSizeF frame_;
    std::unique_ptr<QTemporaryFile> temp_;
    LatestRead reads_;
};
