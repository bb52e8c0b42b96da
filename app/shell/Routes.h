#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The named routes. C++ and QML name a route by its value (Navigator::instance()->push(Route::Clint),
// Navigator.push(Route.Clint)); the table in Navigator.cpp gives each one its name and the QML page it
// opens, and does not compile unless it has a row for every route.
namespace Route {
Q_NAMESPACE
QML_ELEMENT

enum Name { Home, Register, Clint, Debt, SuppDebt, Suppliers, Login, Reset };
Q_ENUM_NS(Name)

// How many routes there are: Reset stays the last one.
inline constexpr int kCount = Reset + 1;

} // namespace Route
