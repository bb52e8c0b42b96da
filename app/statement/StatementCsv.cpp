/*
 * Builds the statement as CSV bytes: fields are escaped one by one, joined into rows, and the rows
 * gathered in a buffer that goes to the device whenever it is full and once more at the end.
 */
#include "StatementCsv.h"

#include <initializer_list>

namespace statement {

QByteArray csvField(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    // Searching the bytes is enough: in UTF-8 no byte of an Arabic letter equals an ASCII
    // character.
    const bool quoted =
        utf8.contains(',') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n');
    if (!quoted)
        return utf8;
    // Doubled before the enclosing quotes are added, or those would be doubled too: 5" becomes
    // "5""".
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

namespace {

QByteArray row(std::initializer_list<QString> fields) {
    QByteArray line;
    bool first = true;
    for (const QString& field : fields) {
        if (!first)
            line += ',';
        line += csvField(field);
        first = false;
    }
    return line + "\r\n";
}

} // namespace

bool writeCsv(const Statement& statement, QIODevice& out) {
    QByteArray chunk("\xEF\xBB\xBF");
    chunk += row({QStringLiteral("التاريخ"), QStringLiteral("النوع"), QStringLiteral("التفاصيل"),
                  QStringLiteral("المبلغ")});
    // Written in chunks, so a long ledger is never held twice.
    constexpr qsizetype kChunk = 64 * 1024;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const Line line = statement.line(i);
        chunk += row({line.date, kindName(line.kind), line.details, line.amount});
        if (chunk.size() >= kChunk) {
            // A short write counts as failure; the rest is not retried.
            if (out.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    // Six fields, against four in the rows above; written even when there are no entries.
    chunk += row({QStringLiteral("اجمالي الديون"), statement.totalDebts(), QStringLiteral("اجمالي السداد"),
                  statement.totalRepayments(), QStringLiteral("صافي الديون"), statement.netDebt()});
    return out.write(chunk) == chunk.size();
}

} // namespace statement
