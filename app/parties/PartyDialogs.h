#pragma once
#include "parties/PartyKind.h"
#include "shell/DialogPresets.h"

// The feedback dialogs of adding, editing and deleting a party, one per occasion: the preset and the
// message each one uses for the kind. How the presets look is the preset table's business.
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

Feedback feedback(Occasion occasion, const party::Display& kind);

// The full parameters, as the dialog overlay draws them.
inline DialogParams make(Occasion occasion, const party::Display& kind) {
    return dialog_presets::present(feedback(occasion, kind));
}

} // namespace party_dialogs
