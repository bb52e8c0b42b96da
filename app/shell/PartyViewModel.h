#pragma once
#include "shell/ViewModels.h"

// Adds, edits and deletes parties of one kind (customers or suppliers); the kind's differences come
// from its descriptor.
class PartyViewModel : public ViewModel {
    Q_OBJECT
public:
    using ViewModel::ViewModel;
};
