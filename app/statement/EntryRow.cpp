#include "EntryRow.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace statement {
namespace {

// Qt's document layout measures in 1/64 of a device unit and truncates when it converts.
using Fixed = int;
Fixed fixed(qreal value) {
    return static_cast<Fixed>(value * 64);
}
qreal real(Fixed value) {
    return value / 64.0;
}

// The paragraphs of a cell's text, split where inserting the text into a document starts a new
// block: a line feed, a carriage return (with or without a line feed after it), the paragraph
// separator and the two marks of a frame. Other breaks (U+2028, vertical tab…) stay in their
// paragraph, as in a block.
std::vector<QString> paragraphsOf(const QString& text) {
    std::vector<QString> paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = i;
        QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            c = text.at(++i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
            c == QChar(0xFDD0) || c == QChar(0xFDD1)) {
            paragraphs.push_back(text.mid(start, end - start));
            start = i + 1;
        }
    }
    paragraphs.push_back(text.mid(start));
    return paragraphs;
}

// Lays out one paragraph from `y` (the cell's text top is 0) at `width`, as the document layout
// lays out a block: every line includes its leading and advances by its height rounded up to a
// whole unit; a line wider than the cell is laid out again, breaking anywhere. Gives where the next
// paragraph starts.
Fixed layOut(QTextLayout& layout, QTextOption option, Fixed width, Fixed y) {
    const Fixed top = y;
    layout.setPosition(QPointF(0, real(y)));
    Fixed bottom = y;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(real(width));
        if (fixed(line.naturalTextWidth()) > width) {
            line.setLineWidth(real(width));
            if (fixed(line.naturalTextWidth()) > width) {
                const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout.setTextOption(option);
                }
                line.setLineWidth(std::max(line.naturalTextWidth(), real(width)));
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout.setTextOption(option);
                }
            }
        }
        const Fixed lineHeight = fixed(qCeil(line.ascent() + line.descent() + line.leading()));
        line.setPosition(QPointF(0, real(y - top)));
        bottom = y + fixed(line.height());
        y += lineHeight;
    }
    layout.endLayout();
    return std::max(y, bottom);
}

} // namespace

EntryRow::EntryRow(const std::array<QString, kCellsInRow>& texts, const RowGeometry& geometry,
                   const QFont& font, const QPaintDevice* device)
    : geometry_(geometry) {
    Fixed tallest = 0;
    for (std::size_t c = 0; c < kCellsInRow; ++c) {
        Fixed y = 0;
        for (const QString& text : paragraphsOf(texts[c])) {
            auto layout = std::make_unique<QTextLayout>(text, font, device);
            // Drawn right after: the shaped glyphs are kept for it.
            layout->setCacheEnabled(true);
            layout->setTextOption(geometry.options[c]);
            y = layOut(*layout, geometry.options[c], fixed(geometry.width[c]), y);
            paragraphs_[c].push_back(std::move(layout));
        }
        tallest = std::max(tallest, y);
    }
    height_ = real(fixed(geometry.topPadding) + tallest + fixed(geometry.bottomPadding));
}

void EntryRow::draw(QPainter& painter, const QPointF& topLeft) const {
    for (std::size_t c = 0; c < kCellsInRow; ++c) {
        const QPointF cell = topLeft + QPointF(geometry_.left[c], geometry_.topPadding);
        for (const auto& paragraph : paragraphs_[c])
            paragraph->draw(&painter, cell);
    }
}

std::vector<QRectF> EntryRow::lineRects() const {
    std::vector<QRectF> rects;
    for (std::size_t c = 0; c < kCellsInRow; ++c) {
        const QPointF cell(geometry_.left[c], geometry_.topPadding);
        for (const auto& paragraph : paragraphs_[c])
            for (int i = 0; i < paragraph->lineCount(); ++i)
                rects.push_back(
                    paragraph->lineAt(i).naturalTextRect().translated(cell + paragraph->position()));
    }
    return rects;
}

} // namespace statement
