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

} // namespace bidi
