#pragma once
#include <QString>

namespace bidi {

// A figure, a typed amount or any run set inside right-to-left text. Left alone, "-150" draws as
// "150-" there. Isolated (U+2066..U+2069), it keeps its own order and does not reorder the text around
// it; the characters shown are unchanged. The isolate runs in the direction of the text's first strong
// character, left to right when it has none (a figure), right to left for an amount typed in Arabic
// words. Tests look at the drawn glyphs: Qt lays isolates out as it should (its cursor positions do
// not show it).
inline QString isolate(const QString& text) {
    QChar open(0x2066); // left-to-right isolate
    for (const QChar c : text) {
        const auto d = c.direction();
        if (d == QChar::DirL)
            break;
        if (d == QChar::DirR || d == QChar::DirAL) {
            open = QChar(0x2067); // right-to-left isolate
            break;
        }
    }
    return open + text + QChar(0x2069);
}

// A phone number set inside right-to-left text, or alone in a cell: one left-to-right run in the
// order it was typed, groups included (Arabic-Indic digits between spaces would otherwise show their
// groups from right to left). The run is overridden left to right between two left-to-right marks:
// Qt 6.4 lays isolates out as if they were not there. A "phone" holding Arabic letters is shown as
// written; the characters shown are unchanged either way.
inline QString phone(const QString& text) {
    if (text.isEmpty())
        return text;
    for (const QChar c : text)
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return text;
    const QChar mark(0x200E);
    return QString(mark) + QChar(0x202D) + text + QChar(0x202C) + mark;
}

} // namespace bidi
