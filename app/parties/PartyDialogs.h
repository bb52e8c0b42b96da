#pragma once
#include "shell/DialogParams.h"
#include "shell/PartyKind.h"

#include <QString>

// The feedback dialogs of adding, editing and deleting a party, one per occasion; the kind's
// descriptor says which texts it uses and how the twins differ.
namespace party_dialogs {

enum class Occasion {
    AddPhoneTaken,
    AddNotSaved,
    Added,
    EditPhoneTaken,
    EditNotSaved,
    Edited,
    DeleteQuestion,
    Deleted,
    DeleteFailed,
};

DialogParams make(Occasion occasion, const party::Display& kind);

// The red label of the deletion question's cancel button: seven spaces on each side.
inline const QString kNo = QStringLiteral("       لا       ");

} // namespace party_dialogs
