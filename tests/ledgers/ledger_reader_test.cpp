// The ledger reader against the fake backend: one read feeds the totals and both columns, the latest
// read wins, and a failed read is never shown as a ledger of zeros.
#include "Customer/Debt/DebtScreenViewModel.h"
#include "LedgerScreen/LedgerReader.h"
#include "LedgerTesting.h"
#include "Suppliers/DebtSuppliser/DebtSuppScreenViewModel.h"

namespace {

using State = ReadState::State;

// A figure as the reader writes it: isolated so that a sign stays in front of the digits.
QString iso(const char* number) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Both marks stay even around an
    // empty number, so iso("") is two characters, not an empty string.
    return QChar(0x2066) + QString::fromLatin1(number) + QChar(0x2069);
}
const QString kNone = QStringLiteral("—");

// Holds what a test compares about a reader as one value, so a single EXPECT_EQ covers the state,
// the totals and both columns, and a mismatch prints them together.
struct Shown {
    State state;
    QString debts, repayments, net;
    QStringList debtCards; // amount | details of each card
    QStringList repaymentCards;
    bool operator==(const Shown&) const = default;
};

// Kept in the same namespace as Shown so that GoogleTest finds it by argument-dependent lookup;
// otherwise a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << int(s.state) << " [" << s.debts.toStdString() << "|" << s.repayments.toStdString() << "|"
       << s.net.toStdString() << "] debts: " << s.debtCards.join(", ").toStdString()
       << " repayments: " << s.repaymentCards.join(", ").toStdString();
    return os;
}

// Flattens a column into strings in display order. The entry's id is the last part, so a swapped
// or wrongly numbered entry fails the comparison even when its texts match.
QStringList cards(LedgerEntries* column) {
    QStringList out;
    for (int i = 0; i < column->count(); ++i)
        out << column->amountText(i) + "|" + column->detailsText(i) + "|" + column->entryId(i);
    return out;
}

// The initializers follow the member order of Shown. The three totals share one type, so swapping
// two of them would still compile.
Shown shown(LedgerReader& r) {
    return {r.state(),   r.totalDebts(),   r.totalRepayments(),
            r.netDebt(), cards(r.debts()), cards(r.repayments())};
}

// Builds the expected string in the form cards() produces. The blank after the details is there
// even when they are empty: card("2", "", "2") ends in "| |2".
QString card(const char* amount, const char* details, const char* id) {
    return iso(amount) + QStringLiteral(" جنيها ") + "|" + QString::fromUtf8(details) + " " + "|" +
           QString::fromLatin1(id);
}

// True for Failed as well as Ready, so a wait ends on either outcome and the test then checks
// which. Waiting on it right after reload() relies on reload() having already entered Loading; a
// reader still Ready from the read before would pass at once.
bool settled(LedgerReader& r) {
    return r.state() != State::Loading;
}

} // namespace

TEST(LedgerReader, WhatOneReplyShows) {
    // The unit alone, for an entry that came without an amount: the empty isolate followed by this
    // text.
    const QString nobody = QStringLiteral(" جنيها ");
    const struct {
        const char* what;
        FakeBackend::Reply reply;
        Shown want;
    } cases[] = {
        {"a full ledger",
         {.body =
              R"({"money":[{"id":1,"mone_cunt":"150","detels":"سكر"},{"id":2,"mone_cunt":"1,5","detels":"x"}],
                      "reimbursement":[{"id":7,"mone_proses":"-20","detels":"نقدا"}],
                      "total":{"total_mon":150,"reimbursement":300,"the_difference":-150}})"},
         {State::Ready,
          iso("150"),
          iso("300"),
          iso("-150"),
          {card("150", "سكر", "1"), card("1,5", "x", "2")},
          {card("-20", "نقدا", "7")}}},
        {"no entries and zero totals",
         {.body =
              R"({"money":[],"reimbursement":[],"total":{"total_mon":0,"reimbursement":0,"the_difference":0}})"},
         {State::Ready, iso("0"), iso("0"), iso("0"), {}, {}}},
        // What the backend did not send shows as 0 or as no entries.
        {"no total",
         {.body = R"({"money":[{"id":1}]})"},
         {State::Ready, iso("0"), iso("0"), iso("0"), {iso("") + nobody + "| |1"}, {}}},
        {"a total without members",
         {.body = R"({"total":{"total_mon":5}})"},
         {State::Ready, iso("5"), iso("0"), iso("0"), {}, {}}},
        {"debts without repayments",
         {.body = R"({"money":[{"id":4,"mone_cunt":"abc","detels":""}],"total":null})"},
         {State::Ready, iso("0"), iso("0"), iso("0"), {card("abc", "", "4")}, {}}},
        // A failed read is not a ledger of zeros.
        {"backend error page",
         {.status = 502, .headers = {{"Content-Type", "text/html"}}, .body = "<html>"},
         {State::Failed, kNone, kNone, kNone, {}, {}}},
        {"a total that is not an integer",
         {.body = R"({"total":{"total_mon":1500.5}})"},
         {State::Failed, kNone, kNone, kNone, {}, {}}},
        {"an amount sent as a number",
         {.body = R"({"money":[{"id":1,"mone_cunt":150}]})"},
         {State::Failed, kNone, kNone, kNone, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the reply is set, and lets the request count below stand for this case
        // alone.
        freshStartAs();
        backendServer().reply("/api/getcus_mon", c.reply);
        LedgerReader reader;
        // The ledger decides the path that is read, and the party id becomes the id_custmer query
        // value, so both are set before reload().
        reader.setLedger(ViewModels::get<Debt>());
        reader.setPartyId("42");
        reader.reload();
        ASSERT_TRUE(waitUntil([&] { return settled(reader); }));
        EXPECT_EQ(shown(reader), c.want);
        EXPECT_EQ(backendServer().requests().size(), 1u);
        EXPECT_EQ(backendServer().lastRequest().query, (FakeBackend::Pairs{{"id_custmer", "42"}}));
    }
}

TEST(LedgerReader, TotalsShowADashUntilTheFirstReplyAndKeepTheirFiguresWhileReadingAgain) {
    freshStartAs();
    const std::string first =
        R"({"money":[{"id":1,"mone_cunt":"150"}],"total":{"total_mon":150,"reimbursement":0,"the_difference":150}})";
    backendServer().reply("/api/getmor_mon", first);
    // Held before reload(), so the reply cannot arrive before the Loading state has been looked
    // at.
    backendServer().hold("/api/getmor_mon");
    LedgerReader reader;
    reader.setLedger(ViewModels::get<DebtSupp>());
    reader.setPartyId("9");
    reader.reload();
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getmor_mon").size() == 1; }));
    EXPECT_EQ(shown(reader), (Shown{State::Loading, kNone, kNone, kNone, {}, {}}));
    backendServer().release("/api/getmor_mon");
    ASSERT_TRUE(waitUntil([&] { return settled(reader); }));
    EXPECT_EQ(reader.netDebt(), iso("150"));
    EXPECT_EQ(backendServer().lastRequest().path, "/api/getmor_mon");

    // Read again: the columns wait, the totals stay; then the new reply replaces both.
    backendServer().reply("/api/getmor_mon", R"({"total":{"the_difference":-7}})");
    backendServer().hold("/api/getmor_mon");
    reader.reload();
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getmor_mon").size() == 2; }));
    EXPECT_EQ(reader.state(), State::Loading);
    EXPECT_EQ(reader.netDebt(), iso("150"));
    backendServer().release("/api/getmor_mon");
    ASSERT_TRUE(waitUntil([&] { return settled(reader); }));
    // The second reply carries the_difference alone. Total debts therefore fall from 150 to 0 and
    // the card disappears: nothing of the first reply is merged in.
    EXPECT_EQ(shown(reader), (Shown{State::Ready, iso("0"), iso("0"), iso("-7"), {}, {}}));

    // After a failure the dash stays while the next read is under way.
    backendServer().reply("/api/getmor_mon", FakeBackend::Reply{.body = "x"});
    // Not held, as the outcome is what matters here. The body "x" is not JSON, so this third
    // request ends in Failed.
    reader.reload();
    ASSERT_TRUE(waitUntil([&] { return settled(reader); }));
    EXPECT_EQ(reader.state(), State::Failed);
    backendServer().reply("/api/getmor_mon", first);
    backendServer().hold("/api/getmor_mon");
    reader.reload();
    // Four requests by now: the first read, the repeat, the failed one and this one.
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getmor_mon").size() == 4; }));
    // The figure from before the failure, -7, must not come back while this read is pending.
    EXPECT_EQ(reader.netDebt(), kNone);
    backendServer().release("/api/getmor_mon");
    ASSERT_TRUE(waitUntil([&] { return settled(reader); }));
    EXPECT_EQ(reader.netDebt(), iso("150"));
}

TEST(LedgerReader, AnOlderReplyArrivingLastIsDropped) {
    const std::string newer = R"({"money":[{"id":2,"mone_cunt":"2"}],"total":{"total_mon":2}})";
    const struct {
        const char* what;
        std::string older;
    } cases[] = {
        {"older reply decodes", R"({"money":[{"id":1,"mone_cunt":"1"}],"total":{"total_mon":1}})"},
        {"older reply fails", "not json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStartAs();
        // A baseline, so that requests ended in earlier cases do not count.
        const int ended = backend::endedRequests("/api/getcus_mon");
        LedgerReader reader;
        reader.setLedger(ViewModels::get<Debt>());
        reader.setPartyId("3");
        backendServer().reply("/api/getcus_mon", c.older);
        backendServer().hold("/api/getcus_mon");
        reader.reload();
        // The first request must have reached the backend before the reply is replaced; otherwise
        // it could be answered with the newer body and no older reply would exist.
        ASSERT_TRUE(waitUntil([] { return backendServer().requests().size() == 1; }));
        backendServer().reply("/api/getcus_mon", newer);
        reader.reload();
        // Settles through the second request while the first is still held.
        ASSERT_TRUE(waitUntil([&] { return settled(reader); }));
        const Shown want{State::Ready, iso("2"), iso("0"), iso("0"), {card("2", "", "2")}, {}};
        EXPECT_EQ(shown(reader), want);

        // The older reply comes last; once it has been handled, the newer one still stands.
        backendServer().release("/api/getcus_mon");
        // Both requests have to end, so a baseline of 5 waits for 7. Checking sooner could pass
        // before the older reply had any chance to overwrite the newer one.
        ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/getcus_mon") == ended + 2; }));
        // In the failing case this also shows that a late failure does not turn Ready into Failed
        // or the totals into dashes.
        EXPECT_EQ(shown(reader), want);
    }
}
