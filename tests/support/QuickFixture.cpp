/*
 * Shows QML in a real window and looks up its items by objectName. A caller loads either the
 * application's root or inline QML first, since lookups walk the visual tree below the window's
 * content item. Load problems are recorded as non-fatal gtest failures, so the loaders still
 * return, possibly with nullptr.
 */
#include "QuickFixture.h"

#include "Theme/Fonts.h"
#include "Wait.h"
#include "shell/MyApp.h"

#include <QQmlProperty>
#include <QQuickStyle>
#include <QTest>

#include <gtest/gtest.h>

QuickFixture::QuickFixture(int width, int height) {
    // The static initialiser runs once per process; the style has to be set before any Qt Quick
    // Controls QML loads.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerTajawal();
        return true;
    }();
    (void)styled;
    view_ = std::make_unique<QQuickView>();
    view_->engine()->addImportPath(QStringLiteral("qrc:/"));
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->resize(width, height);
}

QQuickItem* QuickFixture::loadMain(Route::Name firstRoute) {
    MyApp::loadRoot(view_.get(), firstRoute);
    view_->show();
    const QString name = Navigator::nameOf(firstRoute);
    // Exposure alone does not prove the page is there, so the route name is polled too; if
    // exposure times out, || skips that second wait.
    if (!QTest::qWaitForWindowExposed(view_.get()) || !waitUntil([&] { return currentPage() == name; }))
        ADD_FAILURE() << "the root did not open on " << name.toStdString();
    return view_->rootObject();
}

QQuickItem* QuickFixture::loadInline(const QByteArray& qml) {
    QQmlComponent component(view_->engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/inline.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item)
        ADD_FAILURE() << component.errorString().toStdString();
    if (item) {
        // The visual parent puts the item in the scene, where find() reaches it; the QObject
        // parent makes the view delete it.
        item->setParentItem(view_->contentItem());
        item->setParent(view_.get());
    }
    view_->show();
    if (!QTest::qWaitForWindowExposed(view_.get()))
        ADD_FAILURE() << "the window was not exposed";
    return item;
}

namespace {
// Parents come before their children, hidden items included, so find() returns the first match in
// that order.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
    if (item->objectName() == name)
        out << item;
    for (auto* child : item->childItems())
        collect(child, name, out);
}
} // namespace

QList<QQuickItem*> QuickFixture::findAll(const QString& objectName) const {
    QList<QQuickItem*> out;
    collect(view_->contentItem(), objectName, out);
    return out;
}

QQuickItem* QuickFixture::find(const QString& objectName) const {
    const auto all = findAll(objectName);
    return all.isEmpty() ? nullptr : all.front();
}

// A missing stack or page gives an empty text, so loadMain() can poll this while the root is still
// loading.
QString QuickFixture::currentPage() const {
    auto* stack = find(QStringLiteral("routeStack"));
    auto* page = stack ? QQmlProperty::read(stack, "currentItem").value<QQuickItem*>() : nullptr;
    return page ? QQmlProperty::read(page, "routeName").toString() : QString();
}
