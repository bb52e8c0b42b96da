#include "MyApp.h"

#include "Navigator.h"
#include "TextScale.h"
#include "ViewModels.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

MyApp::~MyApp() {
    ViewModels::instance().releaseAll();
}

Route::Name MyApp::firstRouteFor(const QString& storedUserId) {
    return storedUserId.trimmed().isEmpty() ? Route::Login : Route::Home;
}

QLocale MyApp::resolvedLocale() {
    const QLocale requested(QLocale::Arabic);
    const QList<QLocale> supported{QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const auto& locale : supported)
        if (locale.language() == requested.language())
            return locale;
    return supported.front();
}

namespace {

const QUrl& rootUrl() {
    static const QUrl url(QStringLiteral("qrc:/Ledgora/qml/Main.qml"));
    return url;
}

// The module's QML is found under qrc:/ (Ledgora/qmldir).
void addModuleImportPath(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
}

} // namespace

void MyApp::startLoading(QQmlEngine* engine) {
    addModuleImportPath(engine);
    // The engine's loader thread reads the root and every type it uses while the caller goes on; the
    // window's own component takes the same loaded types. Kept with the engine, which it references.
    new QQmlComponent(engine, rootUrl(), QQmlComponent::Asynchronous, engine);
}

bool MyApp::build(QQuickView* window) const {
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kTitle));
    QLocale::setDefault(resolvedLocale());
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    addModuleImportPath(window->engine());
    loadRoot(window, firstRoute());
    return window->status() == QQuickView::Ready;
}

void MyApp::loadRoot(QQuickView* window, Route::Name firstRoute) {
    // The root takes the window's size only once it has been created, with its first page: scaled
    // to the window from the start, that page's texts are laid out once, at their size.
    TextScale::instance()->setWindowSize(window->width(), window->height());
    window->setInitialProperties({{QStringLiteral("firstRoute"), int(firstRoute)}});
    window->setSource(rootUrl());
}
