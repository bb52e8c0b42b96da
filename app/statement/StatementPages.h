#pragma once
#include "EntryRow.h"
#include "Statement.h"

#include <QColor>
#include <QPagedPaintDevice>
#include <QTextDocument>

#include <array>
#include <memory>
#include <vector>

// The pieces a statement's PDF pages are made of, laid out for the PDF writer at the page's width
// (96 device units per inch), right to left, in Tajawal: the headers of the first and the later
// pages, the column headings, the totals and the page's foot, each a small QTextDocument, and the
// entries, each a row of the table under the column headings (EntryRow: laid out as Qt lays out a
// table, without the table). StatementPdf.cpp stacks them into pages.
namespace statement {

// The colour of the pages' text.
inline const QColor kInk(0x21, 0x21, 0x21);

class StatementPages {
public:
    StatementPages(const Statement& statement, QPagedPaintDevice& device, double width);

    std::unique_ptr<QTextDocument> firstHeader() const;
    std::unique_ptr<QTextDocument> laterHeader() const;
    std::unique_ptr<QTextDocument> columnHeadings() const;
    // Entry i's row, laid out; its top left corner is the table's left edge.
    EntryRow row(std::size_t i) const;
    std::unique_ptr<QTextDocument> totals() const;
    std::unique_ptr<QTextDocument> footer(int page, int pages) const;

    // Each entry's row height, in order. A row whose cells each clearly fit on one line is as high
    // as any such row (a line is as high as Tajawal's, even where a character comes from another
    // font): it is not laid out. The others are.
    std::vector<float> entryHeights() const;

    // The entries [from, to) as the rows of one QTextTable, and every row's height in such tables
    // of a few hundred rows: the table the rows stand for, which they must match.
    std::unique_ptr<QTextDocument> entriesTable(std::size_t from, std::size_t to) const;
    std::vector<float> tableEntryHeights() const;

    static double heightOf(const QTextDocument& doc);

private:
    bool fitsOneLine(const Line& line) const;
    std::unique_ptr<QTextDocument> blank(const QFont& defaultFont) const;
    // Rows of cells in reading order as one table.
    std::unique_ptr<QTextDocument> table(const std::vector<std::array<QString, 4>>& rows) const;
    void appendTableRowHeights(std::size_t from, std::size_t to, std::vector<float>& heights) const;

    const Statement& statement_;
    QPagedPaintDevice& device_;
    double width_;
    RowGeometry geometry_;
    double oneLineRow_ = 0; // the height of a row of one-line cells
    bool kindsFitOneLine_ = false;
};

} // namespace statement
