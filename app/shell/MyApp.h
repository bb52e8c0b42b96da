#pragma once
#include "Routes.h"

#include <QLocale>
#include <QString>

class QQuickView;
class QQmlEngine;

// The root of the application: holds the stored user id as read at start-up (never updated during
// the run) and builds the window's content around the first route.
class MyApp {
public:
    explicit MyApp(QString storedUserId)
        : storedUserId_(std::move(storedUserId)) {}
    // The view models registered under the root go with it, last registered first.
    ~MyApp();
    MyApp(const MyApp&) = delete;
    MyApp& operator=(const MyApp&) = delete;

    // Home when the stored user id is not blank, else the login screen. The trimming serves only this
    // test; the stored text is sent unchanged wherever it is sent.
    static Route::Name firstRouteFor(const QString& storedUserId);
    Route::Name firstRoute() const { return firstRouteFor(storedUserId_); }

    // Arabic is asked for, but only US English is supported, so the toolkit settles on US English
    // defaults and a left-to-right base direction. Screens mirror their Arabic content themselves.
    static QLocale resolvedLocale();

    // Starts loading the root's QML on the engine's loader thread, so that build() finds it loaded
    // or under way; called before the window exists.
    static void startLoading(QQmlEngine* engine);

    // Title, theme, locale and the route stack on the window; returns false when the root QML fails.
    bool build(QQuickView* window) const;

    // The root's QML on the window, opening on `firstRoute`, its first page laid out at the window's
    // scale (the tests load the root through this too).
    static void loadRoot(QQuickView* window, Route::Name firstRoute);

    static constexpr const char* kTitle = "Ledgora";

private:
    QString storedUserId_;
};
