#include "Statement.h"

namespace statement {
namespace {

// The moment of a "created_at" text, or an invalid QDateTime when the text is not an ISO 8601 time.
// The fraction of a second is dropped first: a statement shows minutes, and Qt would round
// 14:07:59.9996 up to the next minute.
QDateTime moment(const QString& text) {
    QString whole = text;
    if (const int time = whole.indexOf(QLatin1Char(':')); time > 0) {
        if (const int dot = whole.indexOf(QLatin1Char('.'), time); dot > 0) {
            int end = dot + 1;
            while (end < whole.size() && whole.at(end).isDigit() && whole.at(end).unicode() < 128)
                ++end;
            if (end > dot + 1)
                whole.remove(dot, end - dot);
        }
    }
    return QDateTime::fromString(whole, Qt::ISODate);
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString minuteText(const QDateTime& at) {
    const QDateTime local = at.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // From numbers, not a locale format: the digits stay ASCII whatever the locale.
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(d.month()), twoDigits(d.day()), twoDigits(t.hour()), twoDigits(t.minute()));
}

QString localTime(const QString& createdAt) {
    const QDateTime at = moment(createdAt);
    return at.isValid() ? minuteText(at) : createdAt;
}

QString kindName(Kind kind) {
    return kind == Kind::Debt ? QStringLiteral("دين") : QStringLiteral("سداد");
}

Statement::Statement(Party party, const GetMoney& ledger, const QDateTime& madeAt)
    : party_(std::move(party))
    , ledger_(ledger)
    , madeAt_(minuteText(madeAt))
    , madeOn_(madeAt.toLocalTime().date()) {
    static const std::vector<GetMoney::Money> noDebts;
    static const std::vector<GetMoney::Reimbursement> noRepayments;
    const auto& debts = ledger.money ? *ledger.money : noDebts;
    const auto& repayments = ledger.reimbursement ? *ledger.reimbursement : noRepayments;
    order_.reserve(debts.size() + repayments.size());

    // Each list keeps the reply's order; the two are merged by the moment each entry was made, to the
    // millisecond (entries made within one minute or one second keep their order), a debt first at the
    // same moment. An entry whose date is not a time is taken where it stands in its own list.
    auto when = [](const std::optional<QString>& createdAt) {
        QDateTime at = createdAt ? QDateTime::fromString(*createdAt, Qt::ISODate) : QDateTime();
        if (!at.isValid() && createdAt)
            at = moment(*createdAt);
        return at.isValid() ? std::optional<qint64>(at.toMSecsSinceEpoch()) : std::nullopt;
    };
    std::size_t d = 0;
    std::size_t r = 0;
    std::optional<qint64> debtAt = d < debts.size() ? when(debts[d].created_at) : std::nullopt;
    std::optional<qint64> repaymentAt = r < repayments.size() ? when(repayments[r].created_at) : std::nullopt;
    while (d < debts.size() || r < repayments.size()) {
        const bool takeDebt = r == repayments.size() ||
                              (d < debts.size() && (!debtAt || !repaymentAt || *debtAt <= *repaymentAt));
        if (takeDebt) {
            order_.push_back({0, static_cast<std::uint32_t>(d)});
            ++d;
            debtAt = d < debts.size() ? when(debts[d].created_at) : std::nullopt;
        } else {
            order_.push_back({1, static_cast<std::uint32_t>(r)});
            ++r;
            repaymentAt = r < repayments.size() ? when(repayments[r].created_at) : std::nullopt;
        }
    }
}

Line Statement::line(std::size_t i) const {
    const Ref ref = order_.at(i);
    auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
    if (ref.repayment) {
        const auto& e = (*ledger_.reimbursement)[ref.index];
        return {localTime(text(e.created_at)), Kind::Repayment, text(e.detels), text(e.mone_proses)};
    }
    const auto& e = (*ledger_.money)[ref.index];
    return {localTime(text(e.created_at)), Kind::Debt, text(e.detels), text(e.mone_cunt)};
}

QString Statement::total(std::optional<qint64> GetMoney::Total::*member) const {
    if (!ledger_.total)
        return QStringLiteral("0");
    return QString::number(((*ledger_.total).*member).value_or(0));
}

} // namespace statement
