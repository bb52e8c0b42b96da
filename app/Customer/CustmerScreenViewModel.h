#pragma once
#include "parties/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// Customers: add, edit, delete.
class Customer : public PartyViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Customer)

public:
    const PartyOps& ops() const override { return party::customers(); }

    QCoro::Task<void> addCustmer(QPointer<QObject> screen, QPointer<PartyForm> holders) {
        return addParty(screen, holders);
    }
    QCoro::Task<void> editCustmer(QPointer<QObject> screen, QPointer<PartyForm> values, QString partyId) {
        return editParty(screen, values, partyId);
    }
    int deleteCust(QPointer<QObject> screen, const QString& partyId) { return askToDelete(screen, partyId); }
};
