#pragma once
#include "LedgerScreen/LedgerViewModel.h"

#include <QtQml/qqmlregistration.h>

// A customer's ledger: record a debt or a repayment, delete an entry.
class Debt : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Debt)

protected:
    const PartyOps& ops() const override { return party::customers(); }
};
