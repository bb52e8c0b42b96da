#pragma once
#include "core/LatestRead.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// How many customers or suppliers the user has, read from the backend on every reload(). The reply
// to the latest reload wins; older replies are dropped. Shows "0" until the first reply, keeps the
// last count while a newer read is under way, and "—" from a failed read until a read succeeds (also
// while the next read is under way): a failure is never shown as a real count of nothing.
class PartyCountReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    enum class Kind { Customers, Suppliers };
    Q_ENUM(Kind)
    enum class State { Loading, Ready, Failed };
    Q_ENUM(State)

    using QObject::QObject;

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    State state() const { return state_; }
    int count() const { return count_; }
    QString text() const;

    Q_INVOKABLE void reload();

signals:
    void kindChanged();
    void changed();

private:
    void settle(State state, int count);

    Kind kind_ = Kind::Customers;
    State state_ = State::Loading;
    int count_ = 0;
    // The last read that ended failed; cleared only by a successful one.
    bool failed_ = false;
    LatestRead reads_;
};
