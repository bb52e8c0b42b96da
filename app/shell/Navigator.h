#pragma once
#include "Routes.h"
#include "core/QmlSingleton.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The stack of named routes. View models and screens navigate only through its four operations, naming
// the route by its Route value; the root StackView follows its signals. Tests read the stack of route
// names.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(Navigator)
    Q_PROPERTY(QStringList routes READ routes NOTIFY stackChanged)
    Q_PROPERTY(QString current READ current NOTIFY stackChanged)

public:
    struct Entry {
        QString route; // the route's name
        QString argument;
        // The page the root created for this entry (set by attach()); empty in plain C++.
        QPointer<QObject> screen;
    };

    // The route names, in the order of Route::Name, and the name and the QML page of one route (empty
    // for a value that is no route).
    static const QStringList& routeNames();
    static QString nameOf(Route::Name route);
    static QString pageFor(Route::Name route);

    // A value that is no route (from QML, any number can come) is written to the error log and
    // changes nothing.
    Q_INVOKABLE void push(Route::Name route, const QString& argument = {});
    Q_INVOKABLE void replace(Route::Name route, const QString& argument = {});
    Q_INVOKABLE void clearAndPush(Route::Name route, const QString& argument = {});
    // The navigator's pop: the same as the back action.
    Q_INVOKABLE void pop();

    // The back action (Escape, Alt+Left, the mouse back button, Android's back key, and pop()): closes
    // the topmost dialog, else the sheet opened last, else pops the current route. A candidate that
    // closes nothing (every dialog already on its way out, a sheet that cannot be closed) leaves the
    // press to the next one. The first route is never popped: nothing would be left to show. False
    // when there was nothing to close.
    Q_INVOKABLE bool back();

    // Sheets, drawers and search pages that the back action closes: a popup reports itself while it
    // is open (qml/BackClosable.qml does it for any Popup). back() calls the popup's close().
    Q_INVOKABLE void sheetOpened(QObject* popup);
    Q_INVOKABLE void sheetClosed(QObject* popup);
    int openSheets() const;

    // Navigation after an await, anchored like dialogs: done only while `screen`, the page that
    // started the operation, is still the current one. A screen the user has left is not replaced.
    bool replaceFrom(const QObject* screen, Route::Name route, const QString& argument = {});
    bool clearAndPushFrom(const QObject* screen, Route::Name route, const QString& argument = {});
    bool isCurrent(const QObject* screen) const;
    // The root tells which page it created for the current entry; the back keys are watched from
    // then on.
    Q_INVOKABLE void attach(QObject* screen);
    // Routes the back keys and the mouse back button of every window to back().
    void watchBackKeys();

    QStringList routes() const;
    QString current() const;
    const std::vector<Entry>& entries() const { return stack_; }
    // Starts the run on its first route; only for start-up and tests.
    Q_INVOKABLE void reset(Route::Name firstRoute);

signals:
    void stackChanged();
    void pushed(const QString& route, const QString& argument, const QString& page);
    void replaced(const QString& route, const QString& argument, const QString& page);
    void cleared(const QString& route, const QString& argument, const QString& page);
    void popped();

private:
    // Whether `route` is a route; a value that is none is written to the error log.
    static bool known(Route::Name route, const char* operation);

    std::vector<Entry> stack_;
    // Open sheets, in the order they opened.
    std::vector<QPointer<QObject>> sheets_;
    QObject* backKeys_ = nullptr;
};
