#pragma once
#include "Config/GetMoney.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One column of a ledger screen: its entries in the order of the reply, with the texts the entry
// cards show. The texts are composed when a card asks for them, so a long ledger costs little more
// than its strings until it is scrolled.
class LedgerEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1, // the decimal text of the entry's id: what deletes it
        AmountTextRole,                 // the amount as typed, then " جنيها "
        DetailsTextRole,                // the details as typed, then " "
    };

    using QAbstractListModel::QAbstractListModel;

    void setDebts(const std::vector<GetMoney::Money>& entries);
    void setRepayments(const std::vector<GetMoney::Reimbursement>& entries);
    void clear();

    int count() const { return static_cast<int>(rows_.size()); }
    // The card texts of row `row`, as data() gives them.
    QString amountText(int row) const;
    QString detailsText(int row) const;
    QString entryId(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        QString id;
        QString amount;
        QString details;
    };
    void reset(std::vector<Row> rows);

    std::vector<Row> rows_;
};
