#include "Navigator.h"

#include "Dialogs.h"

#include <QJSEngine>

namespace {
struct Route {
    const char* name;
    const char* page;
};

// Route name -> page, relative to the module root.
constexpr Route kRoutes[] = {
    {"Home", "HomeScreen/HomeScreen.qml"},
    {"registerScreen", "RegisterScreen/RegisterScreen.qml"},
    {"Clint", "Customer/ClintScreen.qml"},
    {"debt", "Customer/Debt/DebtScreen.qml"},
    {"Suppdebt", "Suppliers/DebtSuppliser/DebtSupScreen.qml"},
    {"Suppliers", "Suppliers/SuppliersScreen.qml"},
    {"loginScreen", "LoginScreen/LoginScreen.qml"},
    {"reset", "ReseatPassword/ResetPassword.qml"},
};
} // namespace

Navigator* Navigator::instance() {
    static Navigator* navigator = new Navigator;
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

const QStringList& Navigator::routeNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto& r : kRoutes)
            n << QString::fromLatin1(r.name);
        return n;
    }();
    return names;
}

QString Navigator::pageFor(const QString& route) {
    for (const auto& r : kRoutes)
        if (route == QLatin1String(r.name))
            return QStringLiteral("qrc:/Ledgora/") + QLatin1String(r.page);
    return {};
}

void Navigator::push(const QString& route, const QString& argument) {
    stack_.push_back({route, argument});
    emit pushed(route, argument, pageFor(route));
    emit stackChanged();
}

void Navigator::replace(const QString& route, const QString& argument) {
    if (stack_.empty())
        stack_.push_back({route, argument});
    else
        stack_.back() = {route, argument};
    emit replaced(route, argument, pageFor(route));
    emit stackChanged();
}

void Navigator::clearAndPush(const QString& route, const QString& argument) {
    stack_.clear();
    stack_.push_back({route, argument});
    emit cleared(route, argument, pageFor(route));
    emit stackChanged();
}

void Navigator::pop() {
    if (Dialogs::instance()->count() > 0) {
        Dialogs::instance()->closeTop();
        return;
    }
    if (stack_.size() <= 1)
        return;
    stack_.pop_back();
    emit popped();
    emit stackChanged();
}

QStringList Navigator::routes() const {
    QStringList names;
    for (const auto& e : stack_)
        names << e.route;
    return names;
}

QString Navigator::current() const {
    return stack_.empty() ? QString() : stack_.back().route;
}

void Navigator::reset(const QString& firstRoute) {
    clearAndPush(firstRoute);
}
