// The presentation table: what each named dialog preset looks like when drawn.
#include "shell/DialogPresets.h"
#include "shell/Dialogs.h"

#include <gtest/gtest.h>

namespace {

// The expected colours are written out as numbers, so a changed theme colour fails here instead of
// moving the expectation along with it. kStandard equals the confirm colour that
// Dialogs::describe() gives a dialog naming none.
const QColor kDark(0x1B, 0x26, 0x2C);
const QColor kLight(0xE9, 0xF0, 0xFD);
const QColor kStandard(0x21, 0x96, 0xF3);
const QColor kRed(0xF4, 0x43, 0x36); // the theme's red

// A label as the overlay draws it: colour, size in design units (0: fixed pixels) or pixels, family.
struct Label {
    QColor color;
    // A label is sized by one of the two sizes: with 24 here the 0 in pixelSize is a filler, and
    // with 0 here pixelSize holds the real size.
    double designSize;
    double pixelSize;
    QString family;
};

void expectLabel(const QVariant& drawn, const Label& want, const char* which) {
    const QVariantMap m = drawn.toMap();
    EXPECT_EQ(m["color"].value<QColor>(), want.color) << which;
    EXPECT_EQ(m["designSize"].toDouble(), want.designSize) << which;
    // pixelSize is compared just for labels of fixed size. For lightLarge (24, 0) the drawn value
    // is left unchecked.
    if (want.designSize == 0) {
        EXPECT_EQ(m["pixelSize"].toDouble(), want.pixelSize) << which;
    }
    EXPECT_EQ(m["family"].toString(), want.family) << which;
}

} // namespace

TEST(DialogPresets, EachPresetLooksAsItsOccasionsAsk) {
    const Label standardLabel{Qt::white, 0, 18, ""};
    const Label lightLarge{kLight, 24, 0, "Tajawal"};
    const Label lightPlain{kLight, 0, 14, ""};
    const struct Case {
        DialogPreset preset;
        bool inTitle; // the message in the title line; else as content (under an empty title line
                      // unless noTitleLine)
        double contentSize;
        const char* animation;
        const char* confirmText;
        QColor confirmColor;
        Label confirmLabel;
        // Rows that end after confirmLabel leave the remaining members value-initialised: no
        // cancel button, and a title line that is kept. ServerUnreachable and NotStored spell out
        // nullptr, {} and 0 just to reach noTitleLine, so a new member placed before it would
        // shift their values.
        const char* cancelText; // nullptr: no cancel button
        QColor cancelColor;
        // 0 is a checked value, not a gap: the cancel label of DeleteQuestion must report a design
        // size of 0, that of UpdateOffer 18.
        double cancelDesignSize;
        bool noTitleLine;
    } cases[] = {
        {DialogPreset::AccountTitle, true, 0, "slide", "حسنا", kDark, lightLarge},
        {DialogPreset::AccountTitlePlainLabel, true, 0, "slide", "حسنا", kDark, lightPlain},
        {DialogPreset::AccountMessage, false, 18, "slide", "حسنا", kDark, lightLarge},
        {DialogPreset::UpdateOffer, false, 18, "scale", "تحديث", kDark, lightPlain, "     لا     ", kRed, 18},
        {DialogPreset::PartyMessage, false, 20, "scale", "حسنا", kStandard, standardLabel},
        {DialogPreset::PartyTitle, true, 0, "scale", "حسنا", kStandard, standardLabel},
        {DialogPreset::DeleteQuestion, false, 20, "slide", "نعم", kStandard, standardLabel,
         "       لا       ", kRed, 0},
        {DialogPreset::DeleteOutcome, false, 20, "slide", "حسنا", kStandard, standardLabel},
        {DialogPreset::DeleteOutcomeDarkButton, false, 20, "slide", "حسنا", kDark, standardLabel},
        {DialogPreset::ServerUnreachable,
         false,
         18,
         "scale",
         "حسنا",
         kStandard,
         standardLabel,
         nullptr,
         {},
         0,
         true},
        {DialogPreset::NotStored, false, 18, "scale", "حسنا", kStandard, standardLabel, nullptr, {}, 0, true},
        {DialogPreset::ReminderChoice, false, 18, "scale", "واتساب", kStandard, standardLabel, "رسالة نصية",
         kDark, 18},
    };
    for (const Case& c : cases) {
        // Failures name the preset by its enum number, since the rows have no label of their own.
        SCOPED_TRACE(static_cast<int>(c.preset));
        // The same kind and text go to each preset. Some presets replace them with their own, so
        // this test compares "x" in the title rows alone and leaves kind and content text to the
        // next test.
        const DialogParams p =
            dialog_presets::present({.preset = c.preset, .kind = DialogKind::Warning, .text = "x"});
        EXPECT_EQ(p.preset, c.preset);
        const QVariantMap d = Dialogs::describe(p);
        // Having a title and having text in it are separate: PartyMessage reports hasTitle as true
        // with title "", whereas ServerUnreachable reports false.
        EXPECT_EQ(d["hasTitle"], !c.noTitleLine); // an empty title still keeps its line
        EXPECT_EQ(d["hasContent"], !c.inTitle);
        if (c.inTitle) {
            EXPECT_EQ(d["title"], "x");
        } else {
            EXPECT_EQ(d["title"], "");
            EXPECT_EQ(d["contentSize"], c.contentSize);
            EXPECT_EQ(d["contentColor"].value<QColor>(), QColor(Qt::black));
            EXPECT_EQ(d["contentAlignment"], "center");
        }
        EXPECT_EQ(d["animation"], c.animation);
        EXPECT_EQ(d["confirmText"], QString::fromUtf8(c.confirmText));
        EXPECT_EQ(d["confirmColor"].value<QColor>(), c.confirmColor);
        expectLabel(d["confirmStyle"], c.confirmLabel, "confirm label");
        // A preset that gains or loses its cancel button fails here, even in the rows that never
        // mention one.
        EXPECT_EQ(d["showCancel"], c.cancelText != nullptr);
        if (c.cancelText) {
            EXPECT_EQ(d["cancelText"], QString::fromUtf8(c.cancelText));
            const QVariantMap cancel = d["cancelStyle"].toMap();
            // The cancel label is checked for colour and design size; its pixel size and family
            // are not compared.
            EXPECT_EQ(cancel["color"].value<QColor>(), c.cancelColor);
            EXPECT_EQ(cancel["designSize"].toDouble(), c.cancelDesignSize);
        }
    }
}

TEST(DialogPresets, TheCallerGivesKindTextAndActionsUnlessThePresetFixesThem) {
    int confirmed = 0;
    // PartyMessage fixes neither kind nor text, so what the caller gives must come out unchanged,
    // with the text as content rather than as title.
    const DialogParams told = dialog_presets::present({.preset = DialogPreset::PartyMessage,
                                                       .kind = DialogKind::Success,
                                                       .text = "تم الحذف بنجاح",
                                                       .onConfirm = [&] { ++confirmed; }});
    EXPECT_EQ(told.kind, DialogKind::Success);
    ASSERT_TRUE(told.content);
    EXPECT_EQ(told.content->text, QString::fromUtf8("تم الحذف بنجاح"));
    // An empty std::function would throw when called, so its presence is asserted first.
    ASSERT_TRUE(told.onConfirm);
    told.onConfirm();
    EXPECT_EQ(confirmed, 1);
    // An action the caller did not give stays empty and is not filled with a default.
    EXPECT_FALSE(told.onCancel);

    // Presets with wording and kind of their own. Success and "ignored" are passed in below, and
    // neither may survive: UpdateOffer, for one, must still come out as Info with its own
    // question.
    const struct {
        DialogPreset preset;
        DialogKind kind;
        const char* text;
    } fixed[] = {
        {DialogPreset::UpdateOffer, DialogKind::Info, "يوجد تحديث جديد هل تريد التحديث الان ..؟"},
        {DialogPreset::DeleteQuestion, DialogKind::Info, "هل انت متأكد من الحذف"},
        {DialogPreset::ServerUnreachable, DialogKind::Error, "تعذر الاتصال بالخادم"},
        {DialogPreset::NotStored, DialogKind::Error, "تعذر حفظ بيانات الدخول"},
    };
    for (const auto& f : fixed) {
        const DialogParams p =
            dialog_presets::present({.preset = f.preset, .kind = DialogKind::Success, .text = "ignored"});
        EXPECT_EQ(p.kind, f.kind) << f.text;
        // Stops before the text is read through content, which is empty for presets that put their
        // message in the title.
        ASSERT_TRUE(p.content) << f.text;
        EXPECT_EQ(p.content->text, QString::fromUtf8(f.text));
    }
}

TEST(DialogPresets, ShownThroughTheDialogStackLikeAnyDialog) {
    auto* dialogs = Dialogs::instance();
    // The dialog is anchored to this object, which has to be alive when tell() is called: a gone
    // anchor shows nothing and gives id 0.
    QObject screen;
    const int id = dialogs->tell(&screen, Feedback{.preset = DialogPreset::ServerUnreachable});
    ASSERT_NE(id, 0);
    ASSERT_TRUE(dialogs->top());
    EXPECT_EQ(dialogs->top()->preset, DialogPreset::ServerUnreachable);
    dialogs->confirm(id); // no action given: the button closes it
    // The dialog is gone as soon as confirm() returns. That holds while animated closing is off;
    // with it on, a closed dialog stays until it is removed.
    EXPECT_EQ(dialogs->count(), 0);
}
