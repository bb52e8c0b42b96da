#pragma once
#include "PartyViewModel.h"
#include "core/LatestRead.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One row's net debt (the backend's the_difference), read again on every reload(); the latest read
// wins. Before the first reply the text is empty, a row kept on screen shows its last figure until
// the new reply, a reply without the figure shows 0 and a failed read shows "—": a failure is not a
// debt of nothing. The figure is isolated left to right, so "-150" stays "-150" in Arabic text.
class PartyTotals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PartyViewModel* party READ party WRITE setParty NOTIFY partyChanged)
    Q_PROPERTY(QString partyId READ partyId WRITE setPartyId NOTIFY partyChanged)
    Q_PROPERTY(ReadState::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using QObject::QObject;

    PartyViewModel* party() const { return party_; }
    void setParty(PartyViewModel* party);
    QString partyId() const { return partyId_; }
    // Another party: its predecessor's figure is not shown for it.
    void setPartyId(const QString& partyId);
    ReadState::State state() const { return reads_.state(); }
    QString text() const { return text_; }

    Q_INVOKABLE void reload();

signals:
    void partyChanged();
    void stateChanged();
    void textChanged();

private:
    // The text for the read shown and the figure of the last reply.
    void showRead();

    QPointer<PartyViewModel> party_;
    QString partyId_;
    qint64 netDebt_ = 0;
    QString text_;
    LatestRead reads_{[this] {
        emit stateChanged();
        showRead();
    }};
};
