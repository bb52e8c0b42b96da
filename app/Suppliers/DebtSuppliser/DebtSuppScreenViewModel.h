#pragma once
#include "LedgerScreen/LedgerViewModel.h"

#include <QtQml/qqmlregistration.h>

// A supplier's ledger: record a debt or a repayment, delete an entry.
class DebtSupp : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(DebtSupp)

protected:
    const PartyOps& ops() const override { return party::suppliers(); }
};
