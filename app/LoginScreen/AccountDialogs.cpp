/*
 * Fills in dialog parameters for the account screens and shows nothing itself. Both builders share
 * the button text, the colours and the slide from below; one puts its text in the title, the other
 * in the content under an empty title.
 */
#include "AccountDialogs.h"

namespace account_dialogs {

DialogParams titleOnly(DialogKind kind, const QString& title, double labelDesignSize) {
    TextStyle label{.color = kLight};
    // Size and font are set together or not at all: 24 gives a 24-unit Tajawal label, while 0
    // leaves both at the TextStyle defaults.
    if (labelDesignSize > 0) {
        label.designSize = labelDesignSize;
        label.family = QStringLiteral("Tajawal");
    }
    return {.kind = kind,
            .confirmText = QStringLiteral("حسنا"),
            .title = title,
            .animation = DialogAnimation::SlideFromBottom,
            .confirmColor = kDark,
            .confirmTextStyle = label};
}

DialogParams message(DialogKind kind, const QString& text) {
    return {
        .kind = kind,
        .confirmText = QStringLiteral("حسنا"),
        .title = QString(),
        .content =
            DialogContent{.text = text, .designSize = 18, .color = Qt::black, .alignment = Qt::AlignHCenter},
        .animation = DialogAnimation::SlideFromBottom,
        .confirmColor = kDark,
        .confirmTextStyle = TextStyle{.color = kLight, .designSize = 24, .family = QStringLiteral("Tajawal")}};
}

} // namespace account_dialogs
