#include "Navigator.h"

#include "Dialogs.h"
#include "QmlTypes.h"
#include "core/ErrorLog.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
struct RouteRow {
    Route::Name route;
    const char* name;
    qml_type::QmlType screen;
};

// The route table: each route, its name and the QML type of its screen. A new screen is a value in
// Route::Name and one line here; a type that does not exist in the module does not compile (QmlTypes.h
// is generated from it), nor does a table without its row for every route.
constexpr RouteRow kRoutes[] = {
    {Route::Home, "Home", qml_type::HomeScreen},
    {Route::Register, "registerScreen", qml_type::RegisterScreen},
    {Route::Clint, "Clint", qml_type::ClintScreen},
    {Route::Debt, "debt", qml_type::DebtScreen},
    {Route::SuppDebt, "Suppdebt", qml_type::DebtSupScreen},
    {Route::Suppliers, "Suppliers", qml_type::SuppliersScreen},
    {Route::Login, "loginScreen", qml_type::LoginScreen},
    {Route::Reset, "reset", qml_type::ResetPassword},
};

constexpr bool oneRowPerRouteInOrder() {
    if (std::size(kRoutes) != Route::kCount)
        return false;
    for (int i = 0; i < Route::kCount; ++i)
        if (kRoutes[i].route != i)
            return false;
    return true;
}
static_assert(oneRowPerRouteInOrder(), "kRoutes: one row for each Route::Name, in its order");

const RouteRow* rowOf(Route::Name route) {
    return route >= 0 && route < Route::kCount ? &kRoutes[route] : nullptr;
}

// Escape and Alt+Left on the desktop, the back key on Android.
bool isBackKey(const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_Left && modifiers == Qt::AltModifier) || key.key() == Qt::Key_Back;
}

// Sees the windows' input before anything else does and turns the back keys and the mouse back button
// into the back action. It filters the application, not the window: Qt Quick Controls filters the
// window itself while a popup is open and swallows mouse presses there. An event that found nothing to
// close goes on as usual (on Android, the system then leaves the app).
class BackKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Items get the same event again from their window: act once, on the window's.
        if (!receiver->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (!isBackKey(key))
                return false;
            return key.isAutoRepeat() || Navigator::instance()->back();
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton)
                return false;
            Navigator::instance()->back();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
        default:
            return false;
        }
    }
};
} // namespace

const QStringList& Navigator::routeNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto& r : kRoutes)
            n << QString::fromLatin1(r.name);
        return n;
    }();
    return names;
}

QString Navigator::nameOf(Route::Name route) {
    const RouteRow* row = rowOf(route);
    return row ? QString::fromLatin1(row->name) : QString();
}

QString Navigator::pageFor(Route::Name route) {
    const RouteRow* row = rowOf(route);
    return row ? QStringLiteral("qrc:/Ledgora/") + QLatin1String(row->screen.file) : QString();
}

bool Navigator::known(Route::Name route, const char* operation) {
    if (rowOf(route))
        return true;
    ErrorLog::write(QStringLiteral("%1: %2 is no route").arg(QLatin1String(operation)).arg(int(route)));
    return false;
}

void Navigator::push(Route::Name route, const QString& argument) {
    if (!known(route, "push"))
        return;
    stack_.push_back({nameOf(route), argument});
    emit pushed(nameOf(route), argument, pageFor(route));
    emit stackChanged();
}

void Navigator::replace(Route::Name route, const QString& argument) {
    if (!known(route, "replace"))
        return;
    if (stack_.empty())
        stack_.push_back({nameOf(route), argument});
    else
        stack_.back() = {nameOf(route), argument};
    emit replaced(nameOf(route), argument, pageFor(route));
    emit stackChanged();
}

void Navigator::clearAndPush(Route::Name route, const QString& argument) {
    if (!known(route, "clearAndPush"))
        return;
    stack_.clear();
    stack_.push_back({nameOf(route), argument});
    emit cleared(nameOf(route), argument, pageFor(route));
    emit stackChanged();
}

void Navigator::pop() {
    back();
}

bool Navigator::back() {
    // One press closes one thing: the topmost dialog not already on its way out.
    if (Dialogs::instance()->closeTop())
        return true;
    while (!sheets_.empty()) {
        const QPointer<QObject> sheet = sheets_.back();
        sheets_.pop_back();
        if (sheet && QMetaObject::invokeMethod(sheet, "close"))
            return true;
    }
    if (stack_.size() <= 1)
        return false;
    stack_.pop_back();
    emit popped();
    emit stackChanged();
    return true;
}

void Navigator::sheetOpened(QObject* popup) {
    sheetClosed(popup);
    if (popup)
        sheets_.emplace_back(popup);
}

void Navigator::sheetClosed(QObject* popup) {
    std::erase_if(sheets_, [popup](const QPointer<QObject>& s) { return !s || s == popup; });
}

int Navigator::openSheets() const {
    return static_cast<int>(
        std::count_if(sheets_.begin(), sheets_.end(), [](const auto& s) { return !s.isNull(); }));
}

bool Navigator::isCurrent(const QObject* screen) const {
    return screen && !stack_.empty() && stack_.back().screen == screen;
}

bool Navigator::replaceFrom(const QObject* screen, Route::Name route, const QString& argument) {
    if (!isCurrent(screen))
        return false;
    replace(route, argument);
    return true;
}

bool Navigator::clearAndPushFrom(const QObject* screen, Route::Name route, const QString& argument) {
    if (!isCurrent(screen))
        return false;
    clearAndPush(route, argument);
    return true;
}

void Navigator::attach(QObject* screen) {
    if (stack_.empty())
        return;
    stack_.back().screen = screen;
    watchBackKeys();
}

void Navigator::watchBackKeys() {
    if (backKeys_ || !QCoreApplication::instance())
        return;
    backKeys_ = new BackKeys(this);
    QCoreApplication::instance()->installEventFilter(backKeys_);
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

void Navigator::reset(Route::Name firstRoute) {
    clearAndPush(firstRoute);
}
