#pragma once
#include "shell/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// Customers: add, edit, delete.
class Customer : public PartyViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Customer)
};
