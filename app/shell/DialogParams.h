#pragma once
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

// The parameters of one feedback dialog. What is left unset takes the dialog's default.
enum class DialogKind { Success, Error, Warning, Info };
enum class DialogAnimation { Scale, SlideFromBottom };

// The named looks of the feedback dialogs (DialogPresets.cpp says how each one looks). Custom: the
// parameters were given one by one.
enum class DialogPreset {
    Custom,
    // The message in the title line, no content; slides in; a dark "حسنا" with a light Tajawal label
    // at 24 units.
    AccountTitle,
    // The same with the light label in the toolkit's plain size and font.
    AccountTitlePlainLabel,
    // Empty title, the message centred in black at 18 units; slides in; a dark "حسنا" with a light
    // Tajawal label at 24 units.
    AccountMessage,
    // The update offer: info, its fixed message at 18 units, a red "     لا     " that closes it and a
    // dark "تحديث" with a light label.
    UpdateOffer,
    // Empty title, the message in Tajawal at 20 units; the standard entrance and "حسنا" button.
    PartyMessage,
    // The message in the title line, no content; the standard entrance and "حسنا" button.
    PartyTitle,
    // The deletion question: info, "هل انت متأكد من الحذف" at 20 units, slides in, "نعم" and a red
    // "       لا       ".
    DeleteQuestion,
    // Empty title, the message at 20 units; slides in; the standard "حسنا" button.
    DeleteOutcome,
    // The same on a dark button.
    DeleteOutcomeDarkButton,
    // An action that got no readable reply: error, no title line, "تعذر الاتصال بالخادم" at 18 units,
    // the standard entrance and "حسنا" button.
    ServerUnreachable,
    // An accepted account that could not be stored on this device: the same look, "تعذر حفظ بيانات
    // الدخول".
    NotStored,
    // The payment reminder: info, empty title, the message at 18 units, "واتساب" and "رسالة نصية"
    // (each sends the message its way).
    ReminderChoice,
};

// A label style. A given style replaces the default style as a whole: what it leaves unset falls
// back to the toolkit's plain text (black, 14 px, regular), not to the default style.
struct TextStyle {
    std::optional<QColor> color;
    // Fixed logical pixels, or design units scaled with the window (the latter wins when both are set).
    std::optional<double> pixelSize;
    std::optional<int> weight;
    std::optional<double> designSize;
    std::optional<QString> family; // unset: the toolkit's default font
};

// The caller's content block: its own text, size (design units), colour and alignment.
struct DialogContent {
    QString text;
    double designSize = 16;
    std::optional<QColor> color; // unset: the theme's black
    Qt::Alignment alignment = Qt::AlignHCenter;
    int weight = 400;
};

struct DialogParams {
    // Which preset these parameters were made from (tests read what happened from it).
    DialogPreset preset = DialogPreset::Custom;
    DialogKind kind = DialogKind::Info;
    QString confirmText;
    std::optional<QString> title;
    std::optional<DialogContent> content;
    DialogAnimation animation = DialogAnimation::Scale;
    std::optional<QColor> confirmColor;
    std::optional<TextStyle> confirmTextStyle;
    bool showCancel = false;
    QString cancelText;
    std::optional<TextStyle> cancelTextStyle;
    // When given, the button runs this instead of closing the dialog.
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

// What the dialog draws where its parameters leave something unset (the colours are the theme's).
namespace dialog_defaults {
inline constexpr double kButtonTextSize = 18.0;
inline constexpr int kButtonTextWeight = 600;
inline constexpr double kPlainTextSize = 14.0;
inline constexpr int kPlainTextWeight = 400;
} // namespace dialog_defaults
