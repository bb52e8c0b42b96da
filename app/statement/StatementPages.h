#pragma once
#include "Statement.h"

#include <QPagedPaintDevice>
#include <QTextDocument>

#include <memory>
#include <vector>

// The pieces a statement's PDF pages are made of, each a small QTextDocument laid out for the PDF
// writer at the page's width (96 device units per inch), right to left, in Tajawal: the headers of
// the first and the later pages, the column headings, the table of a page's entries, the totals,
// the page's foot. StatementPdf.cpp stacks them into pages.
namespace statement {

class StatementPages {
public:
    StatementPages(const Statement& statement, QPagedPaintDevice& device, double width);

    std::unique_ptr<QTextDocument> firstHeader() const;
    std::unique_ptr<QTextDocument> laterHeader() const;
    std::unique_ptr<QTextDocument> columnHeadings() const;
    // The entries [from, to) as the rows of one table.
    std::unique_ptr<QTextDocument> entries(std::size_t from, std::size_t to) const;
    std::unique_ptr<QTextDocument> totals() const;
    std::unique_ptr<QTextDocument> footer(int page, int pages) const;

    // Each entry's row height, in order. A row whose cells each clearly fit on one line is as high
    // as any such row (a line is as high as Tajawal's, even where a character comes from another
    // font): it is not laid out. The others are, in tables of a few hundred.
    std::vector<float> entryHeights() const;
    // The same, every row laid out (what entryHeights() must agree with).
    std::vector<float> laidOutEntryHeights() const;

    static double heightOf(const QTextDocument& doc);

private:
    bool fitsOneLine(const Line& line) const;
    std::unique_ptr<QTextDocument> blank(const QFont& defaultFont) const;
    void appendRowHeights(std::size_t from, std::size_t to, std::vector<float>& heights) const;

    const Statement& statement_;
    QPagedPaintDevice& device_;
    double width_;
};

} // namespace statement
