#pragma once
#include "LedgerScreen/LedgerViewModel.h"
#include "Statement.h"
#include "core/LatestRead.h"
#include "core/ReadState.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The party whose ledger a screen shows, as its statement and reminder need it: name, phone and
// address. The ledger reply does not carry them, so they are read from the kind's party list, when
// the screen opens and, after a failed read, at the screen's next drawing. Says why the statement
// or the reminder cannot be made yet, for the buttons to tell.
class LedgerParty : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LedgerViewModel* ledger READ ledger WRITE setLedger NOTIFY sourceChanged)
    Q_PROPERTY(QString partyId READ partyId WRITE setPartyId NOTIFY sourceChanged)
    Q_PROPERTY(ReadState::State state READ state NOTIFY changed)
    // The party's name as the list holds it; empty until it has been read.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // Empty when the statement can be made; else why not.
    Q_PROPERTY(QString statementBlocked READ statementBlocked NOTIFY changed)
    // Empty when a reminder can be sent; else why not (no phone, a phone that is no number, ...).
    Q_PROPERTY(QString reminderBlocked READ reminderBlocked NOTIFY changed)

public:
    explicit LedgerParty(QObject* parent = nullptr);
    ~LedgerParty() override;

    LedgerViewModel* ledger() const;
    void setLedger(LedgerViewModel* ledger);
    QString partyId() const { return partyId_; }
    void setPartyId(const QString& partyId);

    ReadState::State state() const { return reads_.state(); }
    QString name() const { return party_.name; }
    QString statementBlocked() const;
    QString reminderBlocked() const;

    // The party as read (empty texts for one the list does not hold).
    const statement::Party& party() const { return party_; }
    // The phone as international digits for the reminder's links; empty when reminderBlocked().
    QString phoneDigits() const;

    // Reads the party unless it has been read or is being read.
    Q_INVOKABLE void reload();

signals:
    void sourceChanged();
    void changed();

private:
    QPointer<LedgerViewModel> ledger_;
    QString partyId_;
    bool reading_ = false;
    statement::Party party_;
    LatestRead reads_{[this] { emit changed(); }};
};
