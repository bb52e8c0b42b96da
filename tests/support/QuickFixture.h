#pragma once
#include "shell/Navigator.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

// Loads QML of the Ledgora module into an offscreen window of a given size.
class QuickFixture {
public:
    explicit QuickFixture(int width = 1280, int height = 720);
    // The application's root (Main.qml), returned once its first route's page is on screen.
    QQuickItem* loadMain(Route::Name firstRoute);
    // Any QML text that imports the module; the item becomes the window's content.
    QQuickItem* loadInline(const QByteArray& qml);
    QQuickView& view() { return *view_; }
    // Searches the visual item tree (delegates of views are not always QObject children).
    QQuickItem* find(const QString& objectName) const;
    QList<QQuickItem*> findAll(const QString& objectName) const;
    // The route name of the page the route stack shows, or an empty text.
    QString currentPage() const;

private:
    std::unique_ptr<QQuickView> view_;
};
