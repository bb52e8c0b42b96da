// Figures, typed amounts and other runs set inside Arabic text: the one way they are isolated, proved
// on the glyphs as Qt draws them.
#include "Theme/Fonts.h"
#include "core/BidiText.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Whether the first two characters of `inner` are drawn left to right when it is set, isolated, after
// `caption` as a label sets it (in the direction its text takes).
bool drawnLeftToRight(const QString& caption, const QString& inner) {
    const QString text = caption + bidi::isolate(inner) + QStringLiteral(" ");
    QTextLayout layout(text, QFont(QStringLiteral("Tajawal"), 16));
    QTextOption option;
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Where the glyph of character `c` is drawn.
    const auto xOf = [&](QChar c) {
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const auto wanted = run.rawFont().glyphIndexesForString(QString(c));
            const auto glyphs = run.glyphIndexes();
            for (int i = 0; i < glyphs.size(); ++i)
                if (!wanted.isEmpty() && glyphs[i] == wanted.front())
                    return run.positions()[i].x();
        }
        return -1.0;
    };
    const double first = xOf(inner[0]);
    const double second = xOf(inner[1]);
    EXPECT_GE(first, 0) << inner.toStdString();
    EXPECT_GE(second, 0) << inner.toStdString();
    return first < second;
}

} // namespace

TEST(BidiText, FiguresAndAmountsKeepTheirOwnOrderInsideArabicText) {
    registerTajawal(TajawalWeights::Drawn);
    // The ledger's totals, a compact party card's debt lines, a desktop party cell (no caption).
    const char* const captions[] = {"صافي الديون : ", " صافي الدين : ", "الدين : ", ""};
    for (const char* caption : captions)
        for (const char* figure : {"-150", "-1", "1,5", "+20", "abc"})
            EXPECT_TRUE(drawnLeftToRight(QString::fromUtf8(caption), QString::fromLatin1(figure)))
                << caption << figure;
}

TEST(BidiText, ArabicAmountsAreIsolatedRightToLeft) {
    // An amount typed in Arabic words keeps the words' order: its isolate runs right to left.
    EXPECT_EQ(bidi::isolate(QStringLiteral("مئة وخمسون")).front(), QChar(0x2067));
    EXPECT_EQ(bidi::isolate(QStringLiteral("-150")).front(), QChar(0x2066));
    EXPECT_EQ(bidi::isolate(QStringLiteral("-150")).back(), QChar(0x2069));
}
