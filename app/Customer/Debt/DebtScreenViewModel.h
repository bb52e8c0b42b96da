#pragma once
#include "shell/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// A customer's ledger: record a debt or a repayment.
class Debt : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Debt)
};
