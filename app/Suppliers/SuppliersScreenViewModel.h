/*
 * Points the shared party view model at suppliers; the choice of kind is all it adds.
 */
#pragma once
#include "parties/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// Suppliers: add, edit, delete (parties/PartyViewModel).
class Suppliers : public PartyViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Suppliers)

public:
    const party::Kind& kind() const override { return party::kSuppliers; }
};
