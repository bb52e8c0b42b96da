#pragma once
#include "shell/PartyViewModel.h"

#include <QtQml/qqmlregistration.h>

// Suppliers: add, edit, delete.
class Suppliers : public PartyViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(Suppliers)
};
