#pragma once
#include "Config/GetMoney.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

// A party's statement: the party, when it was made, every debt and repayment of one ledger reply in
// the order of their dates, and the backend's three totals. Amounts, details and totals are the
// reply's own texts and figures: nothing is recomputed. The statement reads the reply it was made
// from (which must outlive it) and keeps only the order of the entries, so a long ledger is not
// copied to be written out.
namespace statement {

enum class Kind { Debt, Repayment };

// What the statement says about the party (from its party record, not from the ledger).
struct Party {
    QString name;
    QString phone;
    QString address;
    bool supplier = false;
};

// One entry as the statement shows it.
struct Line {
    QString date; // local "YYYY-MM-DD HH:MM", or the received text when it is not a time
    Kind kind;
    QString details; // as typed; empty when absent
    QString amount;  // as typed; empty when absent
};

class Statement {
public:
    // `ledger` must outlive the statement.
    Statement(Party party, const GetMoney& ledger, const QDateTime& madeAt);

    const Party& party() const { return party_; }
    // When it was made, local "YYYY-MM-DD HH:MM".
    const QString& madeAt() const { return madeAt_; }
    QDate madeOn() const { return madeOn_; }

    std::size_t size() const { return order_.size(); }
    Line line(std::size_t i) const;

    // The backend's totals as decimal integers; a total the reply lacks is 0, as the ledger shows it.
    QString totalDebts() const { return total(&GetMoney::Total::total_mon); }
    QString totalRepayments() const { return total(&GetMoney::Total::reimbursement); }
    QString netDebt() const { return total(&GetMoney::Total::the_difference); }

private:
    QString total(std::optional<qint64> GetMoney::Total::*member) const;

    Party party_;
    const GetMoney& ledger_;
    QString madeAt_;
    QDate madeOn_;
    // Each entry as (repayment?, index in its list): debts and repayments merged by date.
    struct Ref {
        std::uint32_t repayment : 1;
        std::uint32_t index : 31;
    };
    std::vector<Ref> order_;
};

// An entry's "created_at" (the backend writes UTC, "2024-03-05T14:07:09.123456Z") as local
// "YYYY-MM-DD HH:MM". A text that is not such a time is returned as received.
QString localTime(const QString& createdAt);
// A moment as local "YYYY-MM-DD HH:MM".
QString minuteText(const QDateTime& moment);

// The words a statement uses for the two kinds of entry.
QString kindName(Kind kind);

} // namespace statement
