#pragma once
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The stack of named routes. View models and screens navigate only through its four operations; the
// root StackView follows its signals. Tests read the stack of route names.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList routes READ routes NOTIFY stackChanged)
    Q_PROPERTY(QString current READ current NOTIFY stackChanged)

public:
    struct Entry {
        QString route;
        QString argument;
    };

    static Navigator* instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    // The eight route names and the QML page each one creates.
    static const QStringList& routeNames();
    Q_INVOKABLE static QString pageFor(const QString& route);

    Q_INVOKABLE void push(const QString& route, const QString& argument = {});
    Q_INVOKABLE void replace(const QString& route, const QString& argument = {});
    Q_INVOKABLE void clearAndPush(const QString& route, const QString& argument = {});
    // Closes the topmost dialog when one is open, else pops the current route. The first route is
    // never popped: nothing would be left to show.
    Q_INVOKABLE void pop();

    QStringList routes() const;
    QString current() const;
    const std::vector<Entry>& entries() const { return stack_; }
    // Starts the run on its first route; only for start-up and tests.
    Q_INVOKABLE void reset(const QString& firstRoute);

signals:
    void stackChanged();
    void pushed(const QString& route, const QString& argument, const QString& page);
    void replaced(const QString& route, const QString& argument, const QString& page);
    void cleared(const QString& route, const QString& argument, const QString& page);
    void popped();

private:
    std::vector<Entry> stack_;

private:
    // Only the one instance: Qt 6.4 would build its own through a public default constructor.
    Navigator() = default;
};
