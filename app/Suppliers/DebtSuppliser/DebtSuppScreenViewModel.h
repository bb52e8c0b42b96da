#pragma once
#include "LedgerScreen/LedgerViewModel.h"

#include <QtQml/qqmlregistration.h>

// A supplier's ledger: record a debt or a repayment, delete an entry (LedgerScreen/LedgerViewModel).
class DebtSupp : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(DebtSupp)

public:
    const party::Kind& kind() const override { return party::kSuppliers; }
};
