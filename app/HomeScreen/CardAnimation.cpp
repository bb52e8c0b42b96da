#include "CardAnimation.h"

#include "PlayerKeyframes.h"
#include "core/ErrorLog.h"
#include "qml/PictureDrawing.h"
#include "shell/WindowCover.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQmlProperty>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

// The helper player's status values (its Status enum).
constexpr int kPlayerReady = 2;
constexpr int kPlayerError = 3;

// Frames are made in slices of about this long, so the window keeps drawing meanwhile.
constexpr qint64 kSliceMs = 8;
// The helper prepares frames on its own thread: a frame it has not prepared yet draws nothing, so an
// empty picture is tried again a few times before it counts as an empty frame of the animation.
constexpr int kBlankTries = 25;
constexpr int kBlankRetryMs = 2;

bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

// One clock per frame rate for every card animation: cards playing at the same rate advance on the
// same tick, so the window draws once per tick for all of them instead of once per card.
class FrameClock : public QObject {
public:
    static FrameClock& forInterval(int ms) {
        static std::map<int, FrameClock*> clocks;
        auto*& clock = clocks[ms];
        if (!clock)
            clock = new FrameClock(ms, QCoreApplication::instance());
        return *clock;
    }
    QMetaObject::Connection join(QObject* receiver, std::function<void()> tick) {
        if (users_++ == 0)
            timer_.start();
        return connect(&timer_, &QTimer::timeout, receiver, std::move(tick));
    }
    void leave(const QMetaObject::Connection& connection) {
        if (disconnect(connection) && --users_ == 0)
            timer_.stop();
    }

private:
    FrameClock(int ms, QObject* parent)
        : QObject(parent) {
        timer_.setInterval(ms);
    }
    QTimer timer_;
    int users_ = 0;
};

// The frames' textures on the render thread, made as each frame is first shown and dropped with the
// frames they were made from.
class FramesNode : public QSGNode {
public:
    std::vector<std::unique_ptr<QSGTexture>> textures;
    quint64 generation = 0;
    QSGImageNode* image = nullptr;
};

} // namespace

CardAnimation::CardAnimation(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    makeTimer_.setSingleShot(true);
    connect(&makeTimer_, &QTimer::timeout, this, &CardAnimation::makeSomeFrames);
}

CardAnimation::~CardAnimation() {
    if (playing_)
        FrameClock::forInterval(frameInterval_).leave(tick_);
}

void CardAnimation::setSource(const QUrl& source) {
    if (source == source_)
        return;
    source_ = source;
    emit sourceChanged();
    load();
}

void CardAnimation::componentComplete() {
    QQuickItem::componentComplete();
    load();
}

void CardAnimation::load() {
    if (!isComponentComplete())
        return;
    delete player_;
    player_ = nullptr;
    playerFile_.reset();
    making_.clear();
    makeTimer_.stop();
    const bool wasReady = ready();
    frames_.clear();
    frame_ = 0;
    natural_ = QSizeF();
    lastFrame_ = -1;
    ++generation_;
    if (wasReady) {
        emit readyChanged();
        emit framesChanged();
    }
    updatePlaying();
    update();
    QQmlEngine* engine = qmlEngine(this);
    if (source_.isEmpty() || !engine)
        return;

    QQmlComponent component(engine);
    component.setData("import Qt.labs.lottieqt\nLottieAnimation { autoPlay: false; visible: false }", QUrl());
    QObject* object = component.beginCreate(qmlContext(this) ? qmlContext(this) : engine->rootContext());
    player_ = qobject_cast<QQuickPaintedItem*>(object);
    if (!player_) {
        delete object;
        ErrorLog::write(QStringLiteral("animation player unavailable: %1").arg(component.errorString()));
        return;
    }
    // Kept off every window: only this item asks it to draw.
    player_->setParent(this);
    player_->setProperty("source", playerSource());
    QQmlProperty(player_, QStringLiteral("status")).connectNotifySignal(this, SLOT(playerStatusChanged()));
    component.completeCreate();
    playerStatusChanged();
}

QUrl CardAnimation::playerSource() {
    QFile file(QQmlFile::urlToLocalFileOrQrc(source_));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        // The player reads it itself, and says so when it cannot.
        return source_;
    const QByteArray animation = file.readAll();
    const QByteArray playable = withPlayerKeyframes(animation);
    if (playable == animation)
        return source_;
    auto copy =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ledgora-animation-XXXXXX.json"));
    if (!copy->open() || copy->write(playable) != playable.size() || !copy->flush()) {
        ErrorLog::write(QStringLiteral("animation %1: its keyframes could not be written for the player")
                            .arg(source_.toString()));
        return source_;
    }
    copy->close();
    playerFile_ = std::move(copy);
    return QUrl::fromLocalFile(playerFile_->fileName());
}

void CardAnimation::playerStatusChanged() {
    if (!player_)
        return;
    const int status = player_->property("status").toInt();
    if (status == kPlayerError) {
        ErrorLog::write(QStringLiteral("animation %1: could not be read").arg(source_.toString()));
        return;
    }
    if (status != kPlayerReady || !natural_.isEmpty())
        return;
    natural_ = QSizeF(player_->width(), player_->height());
    firstFrame_ = player_->property("startFrame").toInt();
    lastFrame_ = player_->property("endFrame").toInt();
    const int rate = player_->property("frameRate").toInt();
    if (playing_) {
        // Another file's rate: join its clock instead.
        FrameClock::forInterval(frameInterval_).leave(tick_);
        playing_ = false;
        emit playingChanged();
    }
    frameInterval_ = 1000 / std::max(1, rate);
    scheduleFrames(0);
}

QSize CardAnimation::wantedSize() const {
    const QRectF shown = shownRect();
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    return size.isEmpty() ? QSize() : size;
}

QRectF CardAnimation::shownRect() const {
    return fittedRect(natural_, size());
}

void CardAnimation::scheduleFrames(int delayMs) {
    if (!player_ || lastFrame_ < firstFrame_)
        return;
    making_.clear();
    makingSize_ = QSize();
    makeTimer_.start(delayMs);
}

void CardAnimation::makeSomeFrames() {
    if (!player_)
        return;
    if (making_.empty()) {
        makingSize_ = wantedSize();
        if (makingSize_.isEmpty() || (ready() && makingSize_ == frameSize()))
            return;
        makingRatio_ = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        making_.reserve(static_cast<std::size_t>(lastFrame_ - firstFrame_ + 1));
        blankTries_ = 0;
    }
    QElapsedTimer slice;
    slice.start();
    // Drawn at the animation's own size, as the player draws on screen, then scaled once to the
    // shown size with smoothing, as the screen scaled it.
    const QSize natural(qCeil(natural_.width() * makingRatio_), qCeil(natural_.height() * makingRatio_));
    while (static_cast<int>(making_.size()) <= lastFrame_ - firstFrame_ && slice.elapsed() < kSliceMs) {
        const int number = firstFrame_ + static_cast<int>(making_.size());
        QMetaObject::invokeMethod(player_, "gotoAndStop", Q_ARG(int, number));
        QImage picture(natural, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.scale(makingRatio_, makingRatio_);
            player_->paint(&painter);
        }
        if (blank(picture) && ++blankTries_ < kBlankTries) {
            makeTimer_.start(kBlankRetryMs);
            return;
        }
        blankTries_ = 0;
        making_.push_back(picture.scaled(makingSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (static_cast<int>(making_.size()) <= lastFrame_ - firstFrame_) {
        makeTimer_.start(0);
        return;
    }
    const bool wasReady = ready();
    frames_ = std::move(making_);
    making_.clear();
    frame_ = std::min(frame_, frameCount() - 1);
    ++generation_;
    if (!wasReady)
        emit readyChanged();
    emit framesChanged();
    updatePlaying();
    update();
    // The size may have changed again while these were made.
    if (wantedSize() != frameSize())
        scheduleFrames(kResizeSettleMs);
}

void CardAnimation::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    update();
    sizeChanged();
}

void CardAnimation::sizeChanged() {
    if (!ready())
        // Nothing is shown yet: the first frames are made at once, at the latest size.
        scheduleFrames(0);
    else if (wantedSize() != frameSize())
        scheduleFrames(kResizeSettleMs);
}

void CardAnimation::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watchWindow(value.window);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        sizeChanged();
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updatePlaying();
}

void CardAnimation::watchWindow(QQuickWindow* window) {
    if (window_) {
        window_->removeEventFilter(this);
        disconnect(window_, nullptr, this, nullptr);
        disconnect(cover_, nullptr, this, nullptr);
    }
    window_ = window;
    cover_ = WindowCover::of(window);
    if (window_) {
        // A window learns that it is shown or no longer shown through expose events.
        window_->installEventFilter(this);
        connect(window_, &QWindow::visibilityChanged, this, &CardAnimation::updatePlaying);
        // Nor does it learn that other windows cover it wholly: that comes from the window system.
        connect(cover_, &WindowCover::coveredChanged, this, &CardAnimation::updatePlaying);
    }
}

bool CardAnimation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Expose)
        // Qt updates isExposed() while delivering the event: look once it has been handled.
        QMetaObject::invokeMethod(this, &CardAnimation::updatePlaying, Qt::QueuedConnection);
    return QQuickItem::eventFilter(watched, event);
}

void CardAnimation::updatePlaying() {
    const bool playing = ready() && isVisible() && window_ && window_->isExposed() &&
                         window_->visibility() != QWindow::Minimized &&
                         window_->visibility() != QWindow::Hidden && !(cover_ && cover_->covered());
    if (playing == playing_)
        return;
    playing_ = playing;
    if (playing_)
        tick_ = FrameClock::forInterval(frameInterval_).join(this, [this] { advance(); });
    else
        FrameClock::forInterval(frameInterval_).leave(tick_);
    emit playingChanged();
}

void CardAnimation::advance() {
    if (frames_.empty())
        return;
    frame_ = (frame_ + 1) % frameCount();
    emit frameChanged();
    update();
}

QSGNode* CardAnimation::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QRectF shown = shownRect();
    if (frames_.empty() || shown.isEmpty() || !window()) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<FramesNode*>(old);
    if (!node) {
        node = new FramesNode;
        node->image = addPictureNode(window(), node, false);
    }
    if (node->generation != generation_) {
        node->textures.clear();
        node->textures.resize(frames_.size());
        node->generation = generation_;
    }
    auto& texture = node->textures[static_cast<std::size_t>(frame_)];
    if (!texture)
        texture.reset(window()->createTextureFromImage(frames_[static_cast<std::size_t>(frame_)]));
    node->image->setTexture(texture.get());
    node->image->setRect(shown);
    node->image->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
    return node;
}
