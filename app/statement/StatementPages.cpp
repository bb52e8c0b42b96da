#include "StatementPages.h"

#include "core/BidiText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>
#include <array>

namespace statement {
namespace {

const QString kFamily = QStringLiteral("Tajawal");
constexpr double kCellPadding = 4;
// Rows in one table when every row is measured in Qt's tables (what the drawn rows are checked
// against): long enough to spread the cost of a document, short enough to keep memory small.
constexpr std::size_t kMeasuredRows = 256;
// A cell "clearly" fits on one line when its text takes at most this share of the cell's width:
// room for any difference between measuring a text alone and laying it out in its cell.
constexpr double kOneLineShare = 0.9;

// Text that starts at the right edge. Plain AlignRight would be mirrored to the left in a
// right-to-left paragraph.
constexpr Qt::Alignment kStart = Qt::AlignRight | Qt::AlignAbsolute;

// The columns in reading order, the first at the right. (Qt's text tables do not mirror their
// columns for right-to-left text: a row is built from the left, in the reverse of this order.)
struct Column {
    const char* heading;
    double percent;
    Qt::Alignment alignment;
};
constexpr std::array<Column, 4> kColumns{{
    {"التاريخ", 21, Qt::AlignHCenter},
    {"النوع", 10, Qt::AlignHCenter},
    {"التفاصيل", 49, kStart},
    {"المبلغ", 20, Qt::AlignHCenter},
}};
constexpr std::size_t kKindColumn = 1; // in kColumns

const QColor kHeadingShade(0xD9, 0xEE, 0xEC);

QFont font(double points, bool bold = false) {
    QFont f(kFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
const QFont& entryFont() {
    static const QFont f = font(10.5);
    return f;
}

// An entry's cells as drawn, in reading order. Dates and amounts keep their own order inside the
// right-to-left row: "-150" stays "-150".
std::array<QString, 4> cells(const Line& line) {
    return {bidi::isolate(line.date), kindName(line.kind), line.details, bidi::isolate(line.amount)};
}

// The formats of a table's cells, made once per table: each cell's paragraph (right to left,
// aligned as its column) and its text.
struct CellFormats {
    explicit CellFormats(const QFont& f) {
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            blocks[i].setLayoutDirection(Qt::RightToLeft);
            blocks[i].setAlignment(kColumns[i].alignment);
        }
        chars.setFont(f);
        chars.setForeground(kInk);
    }
    std::array<QTextBlockFormat, kColumns.size()> blocks;
    QTextCharFormat chars;
};

// A table of `rows` rows over the document's width. The columns' widths are fixed, so a row's
// height depends only on its own cells: a row is as high in one table as in another.
QTextTable* insertTable(QTextDocument& doc, int rows, const QColor& shade) {
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (auto column = kColumns.rbegin(); column != kColumns.rend(); ++column)
        widths << QTextLength(QTextLength::PercentageLength, column->percent);
    format.setColumnWidthConstraints(widths);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(kCellPadding);
    format.setMargin(0);
    if (shade.isValid())
        format.setBackground(shade);
    QTextCursor c(&doc);
    return c.insertTable(rows, static_cast<int>(kColumns.size()), format);
}

// The text of the cell in column `column` (in reading order) of row `row`.
void fill(QTextTable* t, int row, std::size_t column, const QString& text, const CellFormats& f) {
    QTextCursor c = t->cellAt(row, static_cast<int>(kColumns.size() - 1 - column)).firstCursorPosition();
    c.setBlockFormat(f.blocks[column]);
    c.insertText(text, f.chars);
}

void paragraph(QTextCursor& c, const QString& text, const QFont& f, Qt::Alignment alignment,
               bool first = false) {
    QTextBlockFormat block;
    block.setLayoutDirection(Qt::RightToLeft);
    block.setAlignment(alignment);
    block.setBottomMargin(2);
    QTextCharFormat chars;
    chars.setFont(f);
    chars.setForeground(kInk);
    if (first) {
        c.setBlockFormat(block);
        c.setBlockCharFormat(chars);
    } else {
        c.insertBlock(block, chars);
    }
    c.insertText(text, chars);
}

// A phone reads left to right in the order it was typed. Isolated only, "٠١٠-١٢٣٤-٥٦٧٨" would show its
// groups reversed: Arabic-Indic digits with dashes between them count as right-to-left. So the phone
// is drawn left to right character by character, unless it holds letters of a right-to-left script
// (then it is no number, and is isolated like any text).
QString phoneInTypedOrder(const QString& phone) {
    const bool rtlLetters = std::any_of(phone.cbegin(), phone.cend(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (rtlLetters)
        return bidi::isolate(phone);
    return QChar(0x202D) + phone + QChar(0x202C); // left-to-right override … pop
}

// The alignment a paragraph of the given direction is drawn with, as the document layout turns it:
// left and right swap in a right-to-left paragraph unless they are absolute.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment) {
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

// The cells of a row in the table's column order, from the left.
std::array<QString, kCellsInRow> inTableOrder(const std::array<QString, 4>& readingOrder) {
    return {readingOrder[3], readingOrder[2], readingOrder[1], readingOrder[0]};
}

bool breaksLine(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
           c == QChar(0x85);
}

} // namespace

StatementPages::StatementPages(const Statement& statement, QPagedPaintDevice& device, double width)
    : statement_(statement)
    , device_(device)
    , width_(width) {
    // A row of one-line cells as Qt lays it out in a table: its height, and where its cells put
    // their text.
    const auto doc = table({cells({QStringLiteral("2024-03-05 14:07"), Kind::Repayment, QStringLiteral("سكر"),
                                   QStringLiteral("150")})});
    oneLineRow_ = heightOf(*doc);
    const auto* t = qobject_cast<const QTextTable*>(doc->rootFrame()->childFrames().value(0));
    for (std::size_t c = 0; c < kCellsInRow; ++c) {
        const QTextBlock block = t->cellAt(0, static_cast<int>(c)).firstCursorPosition().block();
        const QRectF text = doc->documentLayout()->blockBoundingRect(block);
        geometry_.left[c] = text.left();
        geometry_.width[c] = text.width();
        geometry_.topPadding = text.top();
        QTextOption option = doc->defaultTextOption();
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(visualAlignment(Qt::RightToLeft, kColumns[kCellsInRow - 1 - c].alignment));
        geometry_.options[c] = option;
    }
    geometry_.bottomPadding = kCellPadding;
    kindsFitOneLine_ = fitsOneLine({{}, Kind::Debt, {}, {}}) && fitsOneLine({{}, Kind::Repayment, {}, {}});
}

double StatementPages::heightOf(const QTextDocument& doc) {
    return doc.documentLayout()->documentSize().height();
}

std::unique_ptr<QTextDocument> StatementPages::blank(const QFont& defaultFont) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&device_);
    doc->setDocumentMargin(0);
    // An empty cell is as high as a line in this font.
    doc->setDefaultFont(defaultFont);
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    doc->setDefaultTextOption(option);
    doc->setTextWidth(width_);
    return doc;
}

std::unique_ptr<QTextDocument> StatementPages::firstHeader() const {
    auto doc = blank(font(11));
    QTextCursor c(doc.get());
    paragraph(c, QStringLiteral("كشف حساب"), font(18, true), Qt::AlignHCenter, true);
    const Party& p = statement_.party();
    paragraph(c, (p.supplier ? QStringLiteral("المورد: ") : QStringLiteral("العميل: ")) + p.name,
              font(13, true), kStart);
    paragraph(c, QStringLiteral("الهاتف: ") + phoneInTypedOrder(p.phone), font(11), kStart);
    paragraph(c, QStringLiteral("العنوان: ") + p.address, font(11), kStart);
    paragraph(c, QStringLiteral("تاريخ الكشف: ") + bidi::isolate(statement_.madeAt()), font(11), kStart);
    return doc;
}

std::unique_ptr<QTextDocument> StatementPages::laterHeader() const {
    auto doc = blank(font(11));
    QTextCursor c(doc.get());
    paragraph(c, QStringLiteral("كشف حساب: ") + statement_.party().name, font(12, true), kStart, true);
    return doc;
}

std::unique_ptr<QTextDocument> StatementPages::columnHeadings() const {
    const CellFormats formats(font(11, true));
    auto doc = blank(formats.chars.font());
    QTextTable* t = insertTable(*doc, 1, kHeadingShade);
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        fill(t, 0, i, QString::fromUtf8(kColumns[i].heading), formats);
    return doc;
}

std::unique_ptr<QTextDocument> StatementPages::table(const std::vector<std::array<QString, 4>>& rows) const {
    const CellFormats formats(entryFont());
    auto doc = blank(entryFont());
    // One edit: the document is laid out once, when it is complete, not after every cell.
    QTextCursor edit(doc.get());
    edit.beginEditBlock();
    QTextTable* t = insertTable(*doc, static_cast<int>(rows.size()), QColor());
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            fill(t, static_cast<int>(row), column, rows[row][column], formats);
    edit.endEditBlock();
    return doc;
}

std::unique_ptr<QTextDocument> StatementPages::entriesTable(std::size_t from, std::size_t to) const {
    std::vector<std::array<QString, 4>> rows;
    rows.reserve(to - from);
    for (std::size_t i = from; i < to; ++i)
        rows.push_back(cells(statement_.line(i)));
    return table(rows);
}

EntryRow StatementPages::row(std::size_t i) const {
    return EntryRow(inTableOrder(cells(statement_.line(i))), geometry_, entryFont(), &device_);
}

std::unique_ptr<QTextDocument> StatementPages::totals() const {
    auto doc = blank(font(12, true));
    QTextCursor c(doc.get());
    const QFont f = font(12, true);
    paragraph(c, QStringLiteral("اجمالي الديون : ") + bidi::isolate(statement_.totalDebts()), f, kStart,
              true);
    paragraph(c, QStringLiteral("اجمالي السداد : ") + bidi::isolate(statement_.totalRepayments()), f, kStart);
    paragraph(c, QStringLiteral("صافي الديون : ") + bidi::isolate(statement_.netDebt()), f, kStart);
    return doc;
}

std::unique_ptr<QTextDocument> StatementPages::footer(int page, int pages) const {
    auto doc = blank(font(9));
    QTextCursor c(doc.get());
    paragraph(c, QStringLiteral("صفحة %1 من %2").arg(page).arg(pages), font(9), Qt::AlignHCenter, true);
    return doc;
}

bool StatementPages::fitsOneLine(const Line& line) const {
    const QFontMetricsF metrics(entryFont(), &device_);
    const std::array<QString, 4> texts{line.date, kindName(line.kind), line.details, line.amount};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        if (i == kKindColumn && kindsFitOneLine_)
            continue; // one of two words, measured once
        if (std::any_of(text.cbegin(), text.cend(), breaksLine))
            return false;
        const double cell = width_ * kColumns[i].percent / 100.0 - 2 * kCellPadding;
        if (metrics.horizontalAdvance(text) > cell * kOneLineShare)
            return false;
    }
    return true;
}

void StatementPages::appendTableRowHeights(std::size_t from, std::size_t to,
                                           std::vector<float>& heights) const {
    const auto doc = entriesTable(from, to);
    auto* layout = doc->documentLayout();
    const auto* t = qobject_cast<const QTextTable*>(doc->rootFrame()->childFrames().value(0));
    // A row's top, read from the first paragraph of its first cell, which stands at the same place
    // in every row's cell.
    auto top = [&](int row) {
        return layout->blockBoundingRect(t->cellAt(row, 0).firstCursorPosition().block()).top();
    };
    const double offset = top(0);
    double previous = 0;
    for (int row = 0; row < t->rows(); ++row) {
        const double next = row + 1 < t->rows() ? top(row + 1) - offset : heightOf(*doc);
        heights.push_back(static_cast<float>(next - previous));
        previous = next;
    }
}

std::vector<float> StatementPages::tableEntryHeights() const {
    std::vector<float> heights;
    heights.reserve(statement_.size());
    for (std::size_t from = 0; from < statement_.size(); from += kMeasuredRows)
        appendTableRowHeights(from, std::min(statement_.size(), from + kMeasuredRows), heights);
    return heights;
}

std::vector<float> StatementPages::entryHeights() const {
    std::vector<float> heights(statement_.size(), 0.0f);
    for (std::size_t i = 0; i < statement_.size(); ++i)
        heights[i] = static_cast<float>(fitsOneLine(statement_.line(i)) ? oneLineRow_ : row(i).height());
    return heights;
}

} // namespace statement
