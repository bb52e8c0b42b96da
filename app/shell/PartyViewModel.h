#pragma once
#include "shell/ViewModels.h"

// Records and deletes one kind's ledger entries.
class LedgerViewModel : public ViewModel {
    Q_OBJECT
public:
    using ViewModel::ViewModel;
};
