/*
 * Turns debts or repayments from a reply into one common row form and serves them to a view as a
 * flat list. Both setters and clear() go through reset(), which swaps the whole list at once, and
 * data() builds the texts from the stored rows by role.
 */
#include "LedgerEntries.h"

#include "core/BidiText.h"

void LedgerEntries::setDebts(const std::vector<GetMoney::Money>& entries) {
    std::vector<Row> rows;
    rows.reserve(entries.size());
    // An entry without an id gets an empty id text, not "0", and a missing amount or details
    // becomes empty text too.
    for (const auto& e : entries)
        rows.push_back({e.id ? QString::number(*e.id) : QString(), e.mone_cunt.value_or(QString()),
                        e.detels.value_or(QString())});
    reset(std::move(rows));
}

void LedgerEntries::setRepayments(const std::vector<GetMoney::Reimbursement>& entries) {
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const auto& e : entries)
        rows.push_back({e.id ? QString::number(*e.id) : QString(), e.mone_proses.value_or(QString()),
                        e.detels.value_or(QString())});
    reset(std::move(rows));
}

void LedgerEntries::clear() {
    reset({});
}

void LedgerEntries::reset(std::vector<Row> rows) {
    // Compared before the move, while rows_ still holds the old list: replacing 3 entries with 3
    // others resets the model but emits no countChanged.
    const bool countChanges = rows.size() != rows_.size();
    if (rows.empty() && rows_.empty())
        return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QString LedgerEntries::amountText(int row) const {
    // The amount is whatever was typed: isolated, "-150" stays "-150" and "1,5" stays "1,5".
    return bidi::isolate(rows_.at(static_cast<std::size_t>(row)).amount) + QStringLiteral(" جنيها ");
}

// at() throws on a row outside the list; data() checks the upper bound before it asks.
QString LedgerEntries::detailsText(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).details + QStringLiteral(" ");
}

QString LedgerEntries::entryId(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).id;
}

int LedgerEntries::rowCount(const QModelIndex& parent) const {
    // The rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : count();
}

QVariant LedgerEntries::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    switch (role) {
    case EntryIdRole:
        return entryId(index.row());
    case AmountTextRole:
        return amountText(index.row());
    case DetailsTextRole:
        return detailsText(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> LedgerEntries::roleNames() const {
    return {{EntryIdRole, "entryId"}, {AmountTextRole, "amountText"}, {DetailsTextRole, "detailsText"}};
}
