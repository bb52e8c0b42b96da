#include "AccountDialogs.h"

#include "shell/TextScale.h"

namespace account_dialogs {

double designPixels(double designUnits) {
    // Before the window has a size the factor is 0; the design size is the sensible stand-in.
    const double f = TextScale::instance()->f();
    return designUnits * (f > 0 ? f : 1.0);
}

DialogParams titleOnly(DialogKind kind, const QString& title, double labelDesignSize) {
    TextStyle label{.color = kLight};
    if (labelDesignSize > 0)
        label.pixelSize = designPixels(labelDesignSize);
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
        .confirmTextStyle = TextStyle{.color = kLight, .pixelSize = designPixels(24)}};
}

} // namespace account_dialogs
