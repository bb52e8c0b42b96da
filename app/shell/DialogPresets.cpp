/*
 * Turns a short feedback request into the full parameters of a dialog. A table built once holds
 * one row per named preset, with the look complete except for the message; present() finds the
 * row, copies it, and fills in the kind, the message and the callbacks. A row may fix its own
 * message or kind, which then win over what the caller gave. A request that matches no row, such
 * as Custom, becomes a plain dialog with its text as the title.
 */
#include "DialogPresets.h"

#include "Theme/MyTheme.h"

#include <array>
#include <utility>

namespace dialog_presets {

namespace {

// One row per preset: the parameters with the message left out. A row with a title and no content
// puts the message in the title line; a row with a content block puts it there under the row's title.
struct Row {
    DialogPreset preset;
    DialogParams look;
    // The message of presets that always say the same thing, with their kind.
    const char* fixedText = nullptr;
    // Independent of fixedText: ReminderChoice fixes the kind but still shows the caller's
    // message.
    std::optional<DialogKind> fixedKind;
};

// Leaves the text empty for present() to fill; having a content block at all is what sends the
// message there and not to the title line.
DialogContent message(double designSize) {
    return {.designSize = designSize, .color = MyTheme::lightTheme()->black, .alignment = Qt::AlignHCenter};
}

// The row count is written in each array type here and must grow with a new preset. A count larger
// than the rows given would add blank rows, whose preset is Custom, the enum's first value, and
// present() would then match those for Custom requests.
const std::array<Row, 12>& table() {
    // Built on the first call and kept for the whole run, so the theme's colours and font are
    // copied once and later changes to the theme do not reach these rows.
    static const std::array<Row, 12> rows = [] {
        const MyTheme& theme = *MyTheme::lightTheme();
        const TextStyle lightLarge{.color = theme.pale, .designSize = 24, .family = theme.fontFamily};
        // Sets the colour alone: a given style replaces the default one as a whole, so size and
        // weight fall back to plain text.
        const TextStyle lightPlain{.color = theme.pale};
        const TextStyle red18{.color = theme.red, .designSize = 18};
        const TextStyle red{.color = theme.red};
        using enum DialogPreset;
        using Anim = DialogAnimation;
        return std::array<Row, 12>{{
            {AccountTitle,
             {.confirmText = kOk,
              .title = QString(),
              .animation = Anim::SlideFromBottom,
              .confirmColor = theme.navy,
              .confirmTextStyle = lightLarge}},
            {AccountTitlePlainLabel,
             {.confirmText = kOk,
              .title = QString(),
              .animation = Anim::SlideFromBottom,
              .confirmColor = theme.navy,
              .confirmTextStyle = lightPlain}},
            {AccountMessage,
             {.confirmText = kOk,
              .title = QString(),
              .content = message(18),
              .animation = Anim::SlideFromBottom,
              .confirmColor = theme.navy,
              .confirmTextStyle = lightLarge}},
            {UpdateOffer,
             {.confirmText = QStringLiteral("تحديث"),
              .title = QString(),
              .content = message(18),
              .confirmColor = theme.navy,
              .confirmTextStyle = lightPlain,
              .showCancel = true,
              .cancelText = QStringLiteral("     لا     "),
              .cancelTextStyle = red18},
             "يوجد تحديث جديد هل تريد التحديث الان ..؟",
             DialogKind::Info},
            {PartyMessage, {.confirmText = kOk, .title = QString(), .content = message(20)}},
            {PartyTitle, {.confirmText = kOk, .title = QString()}},
            {DeleteQuestion,
             {.confirmText = QStringLiteral("نعم"),
              .title = QString(),
              .content = message(20),
              .animation = Anim::SlideFromBottom,
              .showCancel = true,
              .cancelText = QStringLiteral("       لا       "),
              .cancelTextStyle = red},
             "هل انت متأكد من الحذف",
             DialogKind::Info},
            {DeleteOutcome,
             {.confirmText = kOk,
              .title = QString(),
              .content = message(20),
              .animation = Anim::SlideFromBottom}},
            {DeleteOutcomeDarkButton,
             {.confirmText = kOk,
              .title = QString(),
              .content = message(20),
              .animation = Anim::SlideFromBottom,
              .confirmColor = theme.navy}},
            {ServerUnreachable,
             {.confirmText = kOk, .content = message(18)},
             "تعذر الاتصال بالخادم",
             DialogKind::Error},
            {NotStored,
             {.confirmText = kOk, .content = message(18)},
             "تعذر حفظ بيانات الدخول",
             DialogKind::Error},
            {ReminderChoice,
             {.confirmText = QStringLiteral("واتساب"),
              .title = QString(),
              .content = message(18),
              .showCancel = true,
              .cancelText = QStringLiteral("رسالة نصية"),
              .cancelTextStyle = TextStyle{.color = theme.navy, .designSize = 18}},
             nullptr,
             DialogKind::Info},
        }};
    }();
    return rows;
}

} // namespace

DialogParams present(Feedback feedback) {
    for (const Row& row : table()) {
        if (row.preset != feedback.preset)
            continue;
        // Works on a copy, because the table is shared by later dialogs and must keep its empty
        // messages.
        DialogParams p = row.look;
        p.preset = row.preset;
        p.kind = row.fixedKind.value_or(feedback.kind);
        const QString text = row.fixedText ? QString::fromUtf8(row.fixedText) : feedback.text;
        // PartyMessage has a content block, so its text goes there and the title stays empty.
        // PartyTitle has none, so the text replaces its empty title. ServerUnreachable sets no
        // title, and it remains unset here.
        if (p.content)
            p.content->text = text;
        else
            p.title = text;
        // The callbacks are moved out of the by-value feedback, which is not used again because
        // the function returns at once.
        p.onConfirm = std::move(feedback.onConfirm);
        p.onCancel = std::move(feedback.onCancel);
        return p;
    }
    // Custom: the text alone as the title, the standard button.
    return {.kind = feedback.kind,
            .confirmText = kOk,
            .title = feedback.text,
            .onConfirm = std::move(feedback.onConfirm),
            .onCancel = std::move(feedback.onCancel)};
}

} // namespace dialog_presets
