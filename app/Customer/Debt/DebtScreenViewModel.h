#pragma once
#include "LedgerScreen/LedgerViewModel.h"

#include <QtQml/qqmlregistration.h>

// A customer's ledger: record a debt or a repayment, delete an entry (LedgerScreen/LedgerViewModel).
class Debt : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Debt)

public:
    const party::Kind& kind() const override { return party::kCustomers; }
};
