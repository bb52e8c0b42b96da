#include "StatementPdf.h"

#include "StatementPages.h"
#include "Theme/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace statement {
namespace {

constexpr int kResolution = 96; // device units per inch, as the pieces are laid out
constexpr double kMarginMm = 15;
constexpr double kFooterHeight = 28;
constexpr double kGap = 10; // between the header, the table and the totals
const QColor kRule(0xBD, 0xBD, 0xBD);

// The screens register Tajawal at start-up; tests and tools may not have.
void ensureTajawal() {
    if (!QFontDatabase::families().contains(QStringLiteral("Tajawal")))
        registerTajawal(TajawalWeights::Drawn);
}

void draw(QPainter& painter, const QTextDocument& doc, double y) {
    painter.save();
    painter.translate(0, y);
    doc.documentLayout()->draw(&painter, {});
    painter.restore();
}

} // namespace

bool writePdf(const Statement& statement, QIODevice& out) {
    ensureTajawal();
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("كشف حساب: ") + statement.party().name);
    writer.setCreator(QStringLiteral("Ledgora"));

    const QRectF page = writer.pageLayout().paintRectPixels(kResolution);
    const double width = page.width();
    const double bodyBottom = page.height() - kFooterHeight;
    const StatementPages pieces(statement, writer, width);
    // The pieces every page repeats, laid out once.
    const auto firstHeader = pieces.firstHeader();
    const auto laterHeader = pieces.laterHeader();
    const auto headings = pieces.columnHeadings();
    const auto totals = pieces.totals();
    const double firstTop = StatementPages::heightOf(*firstHeader) + kGap;
    const double laterTop = StatementPages::heightOf(*laterHeader) + kGap;
    const double headingsHeight = StatementPages::heightOf(*headings);
    const double totalsHeight = kGap + StatementPages::heightOf(*totals);

    // First pass: where each page starts (the index of its first entry), from the entries' heights.
    const std::vector<float> heights = pieces.entryHeights();
    std::vector<std::size_t> pageStarts{0};
    double y = firstTop + headingsHeight;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // An entry that does not fit goes to the next page, unless it is the page's first: then it
        // is taller than any page and stays.
        if (y + heights[i] > bodyBottom && pageStarts.back() != i) {
            pageStarts.push_back(i);
            y = laterTop + headingsHeight;
        }
        y += heights[i];
    }
    if (y + totalsHeight > bodyBottom && !heights.empty())
        pageStarts.push_back(heights.size());
    const int pages = static_cast<int>(pageStarts.size());

    // Second pass: each page's entries laid out as one table, and the page drawn.
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        const QTextDocument& header = p == 0 ? *firstHeader : *laterHeader;
        draw(painter, header, 0);
        y = StatementPages::heightOf(header) + kGap;
        draw(painter, *headings, y);
        y += headingsHeight;
        const std::size_t from = pageStarts[static_cast<std::size_t>(p)];
        const std::size_t to = p + 1 < pages ? pageStarts[static_cast<std::size_t>(p) + 1] : heights.size();
        painter.setPen(kInk);
        double top = y;
        for (std::size_t i = from; i < to; ++i) {
            pieces.row(i).draw(painter, QPointF(0, top));
            top += heights[i];
        }
        painter.setPen(QPen(kRule, 0.6));
        for (std::size_t i = from; i < to; ++i) {
            y += heights[i];
            painter.drawLine(QPointF(0, y), QPointF(width, y));
        }
        if (p + 1 == pages)
            draw(painter, *totals, y + kGap);
        draw(painter, *pieces.footer(p + 1, pages), page.height() - kFooterHeight + 8);
    }
    return painter.end();
}

} // namespace statement
