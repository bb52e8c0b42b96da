#include "PartyDialogs.h"

namespace party_dialogs {

namespace {

const QString kOk = QStringLiteral("حسنا");
const QString kPhoneTaken = QStringLiteral("لا يمكن تكرار رقم الهاتف");
const QString kEdited = QStringLiteral("تم تعديل البينانات بنجاح");
const QColor kDark{0x1B, 0x26, 0x2C};

// Empty title line, the message as a content block in Tajawal at 20 units.
DialogParams withContent(DialogKind kind, const QString& text,
                         DialogAnimation animation = DialogAnimation::Scale) {
    return {.kind = kind,
            .confirmText = kOk,
            .title = QString(),
            .content = DialogContent{.text = text, .designSize = 20},
            .animation = animation};
}

// The message in the title line, nothing under it.
DialogParams inTitle(DialogKind kind, const QString& text) {
    return {.kind = kind, .confirmText = kOk, .title = text};
}

DialogParams editDialog(DialogKind kind, const QString& text, const party::Display& k) {
    return k.editMessageInTitle ? inTitle(kind, text) : withContent(kind, text);
}

} // namespace

DialogParams make(Occasion occasion, const party::Display& k) {
    using enum Occasion;
    const auto slide = DialogAnimation::SlideFromBottom;
    switch (occasion) {
    case AddPhoneTaken:
        return withContent(DialogKind::Error, kPhoneTaken);
    case AddNotSaved:
        return withContent(DialogKind::Warning, QString::fromUtf8(k.addNotSaved));
    case Added:
        return withContent(DialogKind::Success, QString::fromUtf8(k.added));
    case EditPhoneTaken:
        return editDialog(DialogKind::Error, kPhoneTaken, k);
    case EditNotSaved:
        return editDialog(DialogKind::Warning, QString::fromUtf8(k.editNotSaved), k);
    case Edited:
        return editDialog(DialogKind::Success, kEdited, k);
    case DeleteQuestion: {
        auto d = withContent(DialogKind::Info, QStringLiteral("هل انت متأكد من الحذف"), slide);
        d.confirmText = QStringLiteral("نعم");
        d.showCancel = true;
        d.cancelText = kNo;
        d.cancelTextStyle = TextStyle{.color = QColor(Qt::red), .pixelSize = 18.0, .weight = 600};
        return d;
    }
    case Deleted:
        return withContent(DialogKind::Success, QStringLiteral("تم الحذف بنجاح"), slide);
    case DeleteFailed: {
        auto d = withContent(DialogKind::Error,
                             QStringLiteral("حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخري"), slide);
        if (k.deleteFailedOnDarkButton)
            d.confirmColor = kDark;
        return d;
    }
    }
    return {};
}

} // namespace party_dialogs
