#pragma once
// Whether a window is wholly covered by other windows. Qt counts a mapped X11 window as exposed
// however much of it is covered; the X server says when one is fully obscured (a visibility event),
// and this asks it to. Elsewhere (other platforms, offscreen) a window is never reported covered:
// Qt's own exposure says what is seen there.
#include <QAbstractNativeEventFilter>
#include <QObject>

class QWindow;

class WindowCover : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The one watcher of `window`, made on first use; it lives as long as the window.
    static WindowCover* of(QWindow* window);

    bool covered() const { return covered_; }

signals:
    void coveredChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit WindowCover(QWindow* window);
    ~WindowCover() override;
    // Adds visibility events to what the X server sends about the window's present native window.
    void askForVisibilityEvents();
    void setCovered(bool covered);

    QWindow* window_;
    unsigned int nativeWindow_ = 0;
    bool covered_ = false;
};
