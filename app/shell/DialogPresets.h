#pragma once
#include "DialogParams.h"

#include <QString>

#include <functional>

// What a view model says when it reports an outcome: which kind of dialog (a named preset), its kind
// and the text that varies. How each preset looks (title line or content, sizes, colours, buttons,
// entrance) is decided in one place, the table in DialogPresets.cpp.
//
//     Dialogs::instance()->tell(screen, {.preset = DialogPreset::PartyMessage,
//                                        .kind = DialogKind::Success,
//                                        .text = kind.addedText});
struct Feedback {
    DialogPreset preset = DialogPreset::Custom;
    DialogKind kind = DialogKind::Info;
    // Placed where the preset puts its message: the title line or the content block. Presets with a
    // fixed message (UpdateOffer, DeleteQuestion, ServerUnreachable) ignore it.
    QString text;
    // When given, the button runs this instead of closing the dialog.
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

namespace dialog_presets {

// The full parameters of the dialog that `feedback` asks for.
DialogParams present(Feedback feedback);

// The button label of the presets whose one button only closes the dialog.
inline const QString kOk = QStringLiteral("حسنا");

} // namespace dialog_presets
