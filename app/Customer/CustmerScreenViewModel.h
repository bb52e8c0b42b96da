/*
 * Ties the inherited party view model to customers; kind() is the one override the class writes
 * out.
 */
#pragma once
#include "parties/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// Customers: add, edit, delete (parties/PartyViewModel).
class Customer : public PartyViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Customer)

public:
    const party::Kind& kind() const override { return party::kCustomers; }
};
