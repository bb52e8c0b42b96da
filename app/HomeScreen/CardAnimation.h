#pragma once
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QQuickPaintedItem;
class QTemporaryFile;
class WindowCover;

// Plays a card's vector animation from pictures made once: every frame of the loop is drawn into
// an image at the size the card shows it, and playing only switches between those images. The
// frames are made again when the shown size changes (after the size has settled), and the loop
// stands still while the item is hidden or its window is minimised, not exposed or wholly covered.
//
// The vectors are drawn by the toolkit's animation player, kept as a hidden helper that never
// reaches the screen; it is handed the file with its keyframes in the one form it reads
// (PlayerKeyframes.h). The animation keeps its own aspect ratio, centred in the item and fitted to
// it; it runs at its own frame rate, from its first to its last frame and round again.
class CardAnimation : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The animation file (a local file; AnimationFile fetches it).
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // True from the moment every frame is ready to be shown.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // True while the frames advance: ready, visible and in an exposed, not minimised, not covered
    // window.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // The frame shown, counted from the animation's first frame.
    Q_PROPERTY(int frame READ frame NOTIFY frameChanged)
    // The frames made, and the pixel size they were made at.
    Q_PROPERTY(int frameCount READ frameCount NOTIFY framesChanged)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY framesChanged)

public:
    explicit CardAnimation(QQuickItem* parent = nullptr);
    ~CardAnimation() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    bool ready() const { return !frames_.empty(); }
    bool playing() const { return playing_; }
    int frame() const { return frame_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    QSize frameSize() const { return frames_.empty() ? QSize() : frames_.front().size(); }

    // A resize settles for this long before the frames are made again at the new size; until then
    // the frames made before are shown scaled.
    static constexpr int kResizeSettleMs = 150;

signals:
    void sourceChanged();
    void readyChanged();
    void playingChanged();
    void frameChanged();
    void framesChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void load();
    // The file the player reads: the source itself, or a copy with keyframes the player can follow.
    QUrl playerSource();
    Q_SLOT void playerStatusChanged();
    // The pixel size the frames are to have now: the animation fitted into the item.
    QSize wantedSize() const;
    QRectF shownRect() const;
    void sizeChanged();
    void scheduleFrames(int delayMs);
    void makeSomeFrames();
    void advance();
    void updatePlaying();
    void watchWindow(QQuickWindow* window);

    QUrl source_;
    QQuickPaintedItem* player_ = nullptr;
    std::unique_ptr<QTemporaryFile> playerFile_;
    QSizeF natural_;
    int firstFrame_ = 0;
    int lastFrame_ = -1;

    // The frames shown, and the ones being made for a new size (swapped in once all are made).
    std::vector<QImage> frames_;
    std::vector<QImage> making_;
    QSize makingSize_;
    qreal makingRatio_ = 1;
    int blankTries_ = 0;
    QTimer makeTimer_;
    quint64 generation_ = 0;

    int frame_ = 0;
    bool playing_ = false;
    int frameInterval_ = 33;
    QMetaObject::Connection tick_;
    QPointer<QQuickWindow> window_;
    // Whether other windows cover window_ wholly (it belongs to the window).
    QPointer<WindowCover> cover_;
};
