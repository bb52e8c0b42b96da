#pragma once
#include <QString>

namespace bidi {

// A number or a typed amount set inside right-to-left text. Left alone, "-150" draws as "150-" there.
// Wrapped in a first-strong isolate it keeps its own order (digits and signs left to right, Arabic
// words right to left) and does not reorder the text around it. The characters shown are unchanged.
inline QString isolate(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace bidi
