#pragma once
#include "core/LatestRead.h"
#include "parties/PartyViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// How many parties of the kind of `party` (Customer or Suppliers) the user has, read from the backend
// on every reload(). The reply to the latest reload wins; older replies are dropped. Shows "0" until
// the first reply, keeps the last count while a newer read is under way, and "—" from a failed read
// until a read succeeds (also while the next read is under way): a failure is never shown as a real
// count of nothing.
class PartyCountReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PartyViewModel* party READ party WRITE setParty NOTIFY partyChanged)
    Q_PROPERTY(ReadState::State state READ state NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    // Reads again by itself when the network comes back after a failed read.
    explicit PartyCountReader(QObject* parent = nullptr);

    PartyViewModel* party() const { return party_; }
    void setParty(PartyViewModel* party);
    ReadState::State state() const { return reads_.state(); }
    int count() const { return count_; }
    QString text() const;

    Q_INVOKABLE void reload();

signals:
    void partyChanged();
    void changed();

private:
    QPointer<PartyViewModel> party_;
    int count_ = 0;
    LatestRead reads_{[this] { emit changed(); }};
};
