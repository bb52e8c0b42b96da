#pragma once
#include "parties/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// Suppliers: add, edit, delete.
class Suppliers : public PartyViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Suppliers)

public:
    const PartyOps& ops() const override { return party::suppliers(); }

    QCoro::Task<void> addSuppliserProvider(QPointer<QObject> screen, QPointer<PartyForm> holders) {
        return addParty(screen, holders);
    }
    QCoro::Task<void> editSuppliserProvider(QPointer<QObject> screen, QPointer<PartyForm> values,
                                            QString partyId) {
        return editParty(screen, values, partyId);
    }
    int deleteCust(QPointer<QObject> screen, const QString& partyId) { return askToDelete(screen, partyId); }
};
