#pragma once
#include "shell/DialogParams.h"

#include <QString>

// The feedback dialogs of the account and home screens, built the one way each screen asks for.
namespace account_dialogs {

// The palette's dark navy and pale text.
inline const QColor kDark{0x1B, 0x26, 0x2C};
inline const QColor kLight{0xE9, 0xF0, 0xFD};

// Error dialog with only a title, sliding in from below, one dark "حسنا" button that closes it.
// labelDesignSize: the button label's size in design units (in Tajawal), or 0 for the toolkit's plain
// size and font.
DialogParams titleOnly(DialogKind kind, const QString& title, double labelDesignSize);

// Empty title, the message centred in black at 18 units, sliding in from below, one dark "حسنا"
// button with light 24-unit text.
DialogParams message(DialogKind kind, const QString& text);

} // namespace account_dialogs
