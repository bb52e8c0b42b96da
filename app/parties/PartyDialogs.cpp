/*
 * Maps an occasion and a kind's display settings to a preset, a dialog kind and a message. Texts
 * that differ between the kinds come from the display settings, the shared ones are written here.
 */
#include "PartyDialogs.h"

namespace party_dialogs {

namespace {

// One text for adding and editing alike, whichever the kind of party.
const QString kPhoneTaken = QStringLiteral("لا يمكن تكرار رقم الهاتف");
const QString kEdited = QStringLiteral("تم تعديل البينانات بنجاح");

} // namespace

Feedback feedback(Occasion occasion, const party::Display& k) {
    using enum Occasion;
    // Customers show an edit's message as content under an empty title line, suppliers in the title.
    const DialogPreset edit = k.editMessageInTitle ? DialogPreset::PartyTitle : DialogPreset::PartyMessage;
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    switch (occasion) {
    case AddPhoneTaken:
        return {DialogPreset::PartyMessage, DialogKind::Error, kPhoneTaken};
    case AddNotSaved:
        return {DialogPreset::PartyMessage, DialogKind::Warning, text(k.addNotSaved)};
    case Added:
        return {DialogPreset::PartyMessage, DialogKind::Success, text(k.added)};
    case EditPhoneTaken:
        return {edit, DialogKind::Error, kPhoneTaken};
    case EditNotSaved:
        return {edit, DialogKind::Warning, text(k.editNotSaved)};
    case Edited:
        return {edit, DialogKind::Success, kEdited};
    case DeleteQuestion:
        // Only the preset is named; the other members of Feedback keep their defaults.
        return {DialogPreset::DeleteQuestion};
    case Deleted:
        return {DialogPreset::DeleteOutcome, DialogKind::Success, QStringLiteral("تم الحذف بنجاح")};
    case DeleteFailed:
        return {k.deleteFailedOnDarkButton ? DialogPreset::DeleteOutcomeDarkButton : DialogPreset::DeleteOutcome,
                DialogKind::Error, QStringLiteral("حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخري")};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new occasion lacks its case.
    return {};
}

} // namespace party_dialogs
