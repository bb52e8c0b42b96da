#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

// Whether a window is fully covered by other windows. Qt reports a minimised window as not
// exposed, but keeps treating a window that other windows cover completely as visible; under X11
// the server says so (VisibilityNotify), and this listens for it. Elsewhere a window never counts as
// covered.
class WindowOcclusion : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The one watcher of `window`, made on first use and gone with the window.
    static WindowOcclusion* of(QWindow* window);
    ~WindowOcclusion() override;

    bool covered() const { return covered_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void coveredChanged();

private:
    explicit WindowOcclusion(QWindow* window);
    void watch();

    QPointer<QWindow> window_;
    quintptr watchedId_ = 0;
    bool covered_ = false;
};
