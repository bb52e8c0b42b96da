#pragma once
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// One row of a statement's table of entries, laid out and drawn without a QTextDocument. Each cell's
// text is broken into paragraphs and lines, and placed, exactly as Qt's document layout does it in
// a table cell whose columns have fixed widths, so the page shows what a table of these rows would
// show. It costs much less: a table lays out every cell once more at unbounded width to size its
// columns and shapes its text again when drawn; a row here is shaped once.
namespace statement {

constexpr std::size_t kCellsInRow = 4;

// Where the cells of a row put their text: read from a table of one row as Qt lays it out. Columns
// in the table's order, from the left.
struct RowGeometry {
    std::array<double, kCellsInRow> left{};  // where the text may start, from the table's left edge
    std::array<double, kCellsInRow> width{}; // how wide a line may be
    double topPadding = 0;
    double bottomPadding = 0;
    // How each column's paragraphs are laid out: the document's own text option, with the
    // paragraph's direction and (visual) alignment.
    std::array<QTextOption, kCellsInRow> options;
};

class EntryRow {
public:
    // `texts` in the table's column order, from the left. The geometry must outlive the row.
    EntryRow(const std::array<QString, kCellsInRow>& texts, const RowGeometry& geometry, const QFont& font,
             const QPaintDevice* device);

    // From the row's top to the next row's.
    double height() const { return height_; }
    // Draws the text with the painter's pen, the row's top left corner at `topLeft`.
    void draw(QPainter& painter, const QPointF& topLeft) const;
    // Each line's text as placed in the row (from its top left corner), cell by cell.
    std::vector<QRectF> lineRects() const;

private:
    const RowGeometry& geometry_;
    std::array<std::vector<std::unique_ptr<QTextLayout>>, kCellsInRow> paragraphs_;
    double height_ = 0;
};

} // namespace statement
