// The search's number rule, the list and search reads (latest wins, failure, pull) and one row's
// net debt; the readers of every screen with a failure notice reading again when the network comes
// back.
#include "Customer/CustmerScreenViewModel.h"
#include "Customer/Debt/DebtScreenViewModel.h"
#include "HomeScreen/PartyCountReader.h"
#include "LedgerScreen/LedgerReader.h"
#include "Suppliers/SuppliersScreenViewModel.h"
#include "TestSession.h"
#include "core/Preferences.h"
#include "core/net/Backend.h"
#include "core/net/NetworkReturn.h"
#include "parties/PartyListModel.h"
#include "parties/PartyTotals.h"
#include "parties/SearchField.h"

namespace {

// Goes through the model's role, in row order. A party sent without a name gives an empty string.
QStringList names(const PartyListModel& model) {
    QStringList n;
    for (int i = 0; i < model.rowCount(); ++i)
        n << model.data(model.index(i), PartyListModel::NameRole).toString();
    return n;
}

// The reply used wherever a read has to fail: an error status with a body that is not JSON.
const FakeBackend::Reply kUnreadable{
    .status = 500, .headers = {{"Content-Type", "text/html"}}, .body = "<p>"};

} // namespace

TEST(SearchField, PhoneWhenTheQueryReadsAsANumberElseName) {
    // The whole query, less its outer white space, must be one number. At most one sign is
    // allowed, the point needs a digit on at least one side ("12." and ".5" pass, "." does not),
    // and an exponent needs digits of its own. NaN and Infinity count only in exactly this
    // spelling.
    const struct {
        const char* query;
        bool number;
    } cases[] = {
        {"0791234567", true},
        {"+962791234567", true},
        {"-5", true},
        {"  0791 ", true},
        {"\t12\n", true},
        {"12.5", true},
        {"12.", true},
        {".5", true},
        {"1e5", true},
        {"1E-5", true},
        {"-2.5e+3", true},
        {"NaN", true},
        {"-Infinity", true},
        {"+NaN", true},
        {"\u00a012\u2003", true}, // Unicode white space around
        {"", false},
        {"   ", false},
        {".", false},
        {"+", false},
        {"e5", false},
        {"1e", false},
        {"079 123", false},
        {"079-123", false},
        {"++1", false},
        {"1.2.3", false},
        {"nan", false},
        {"infinity", false},
        {"0x1F", false},
        {"١٢٣", false}, // Arabic-Indic digits are letters to this rule
        {"سامي", false},
        {"12abc", false},
    };
    for (const auto& c : cases) {
        const QString query = QString::fromUtf8(c.query);
        EXPECT_EQ(party::readsAsNumber(query), c.number) << c.query;
        // Checks the field next to the rule it rests on, so a failure shows which of the two went
        // wrong.
        EXPECT_EQ(party::searchField(query), c.number ? "phone" : "name") << c.query;
    }
}

TEST(PartyListModel, TheLatestListReplyWinsAndAFailureEmptiesTheRowsAndSaysSo) {
    freshStart(Route::Clint);
    PartyListModel model;
    model.setParty(ViewModels::get<Customer>());
    // The count runs on across the tests of the process, so later checks use the difference from
    // this start value.
    const int ended = backend::endedRequests("/api/getAllcus");
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1,"name":"old"}]})");
    backendServer().hold("/api/getAllcus");
    model.reload();
    // The first request must have reached the backend, and so be the held one, before the reply is
    // replaced; otherwise the two reads could swap their replies.
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getAllcus").size() == 1; }));
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":2,"name":"new","phone":"07"},{"id":3}]})");
    model.reload();
    EXPECT_EQ(model.state(), ReadState::Loading);
    // The generation counts applied replies, not sent requests: two reads are out, and only the
    // second one's reply has been applied.
    ASSERT_TRUE(waitUntil([&] { return model.generation() == 1; }));
    EXPECT_EQ(names(model), QStringList({"new", ""}));
    EXPECT_EQ(model.data(model.index(0), PartyListModel::PartyIdRole), "2");
    EXPECT_EQ(model.data(model.index(0), PartyListModel::PhoneRole), "07");
    // A later read whose reply comes after the dropped one's: only two replies were ever applied.
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":4,"name":"last"}]})");
    backendServer().hold("/api/getAllcus");
    model.reload();
    // Now two replies are held, the first read's and the third's. Each release below lets one go,
    // the older first.
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getAllcus").size() == 3; }));
    backendServer().release("/api/getAllcus"); // the dropped read's
    // Two ended requests are the second read and the dropped first one. Waiting here makes sure
    // the dropped reply was handled while the third read was still pending.
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/getAllcus") == ended + 2; }));
    backendServer().release("/api/getAllcus");
    // Waits for at least 2 and then checks for exactly 2, so a dropped reply that was applied
    // after all would show as a count too high.
    ASSERT_TRUE(waitUntil([&] { return model.generation() >= 2; }));
    EXPECT_EQ(model.generation(), 2);
    EXPECT_EQ(names(model), QStringList({"last"}));

    backendServer().reply("/api/getAllcus", kUnreadable);
    model.reload();
    // reload() switches to Loading at once, so this wait cannot end on the state left by the
    // previous read.
    ASSERT_TRUE(waitUntil([&] { return model.state() != ReadState::Loading; }));
    EXPECT_EQ(model.state(), ReadState::Failed);
    EXPECT_EQ(model.shown(), ReadState::Failed);
    EXPECT_EQ(model.rowCount(), 0);

    // An empty reply is silent: no rows, no failure.
    for (const char* body : {R"({"data":[]})", R"({})"}) {
        backendServer().reply("/api/getAllcus", body);
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.state() != ReadState::Loading; }));
        // The state was Failed before the first of these bodies, so Ready also shows that a good
        // reply clears an earlier failure.
        EXPECT_EQ(model.state(), ReadState::Ready) << body;
        EXPECT_EQ(model.rowCount(), 0) << body;
    }
}

TEST(PartyListModel, SearchesSendTheQueryAsTypedInTheFieldTheRuleChooses) {
    freshStart(Route::Suppliers);
    Preferences::writeText("id", "5");
    PartyListModel model;
    model.setParty(ViewModels::get<Suppliers>());
    backendServer().reply("/api/serch_Mored", R"({"data":[{"id":8,"name":"سامي"}]})");
    // White space is ignored only when choosing the field: " +9627 " is searched as a phone but
    // sent with both blanks. The blank inside "079 1" makes it a name, and an empty query is still
    // sent.
    for (const auto& [query, field] : std::vector<std::pair<QString, std::string>>{
             {"", "name"}, {" +9627 ", "phone"}, {QString::fromUtf8("سا"), "name"}, {"079 1", "name"}}) {
        const int before = model.generation();
        model.search(query);
        // One more applied reply means this query's request is complete, so the last request seen
        // by the backend belongs to it.
        ASSERT_TRUE(waitUntil([&] { return model.generation() == before + 1; }));
        EXPECT_EQ(backendServer().lastRequest().query,
                  (FakeBackend::Pairs{{"id", "5"}, {"serch", field}, {"item", query.toStdString()}}));
    }
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(PartyListModel, APullSendsOneMoreListReadAndRefreshingEndsWithIt) {
    freshStart(Route::Clint);
    PartyListModel model;
    model.setParty(ViewModels::get<Customer>());
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1}]})");
    model.refresh();
    EXPECT_TRUE(model.refreshing());
    ASSERT_TRUE(waitUntil([&] { return !model.refreshing(); }));
    // Its reply is not shown.
    EXPECT_EQ(model.generation(), 0);
    // The pull's reply held one party, yet the model still has no rows: refresh() leaves both the
    // rows and the generation alone.
    EXPECT_EQ(model.rowCount(), 0);
    backendServer().reply("/api/getAllcus", kUnreadable);
    model.refresh();
    // A failed pull must end the refreshing state too, or this wait would run out.
    ASSERT_TRUE(waitUntil([&] { return !model.refreshing(); }));
}

TEST(PartyTotals, ShowsTheBackendsFigureIsolatedZeroWhenAbsentADashWhenFailedTheLatestWins) {
    // The isolates keep a minus sign in front of its digits when the figure stands in
    // right-to-left text.
    const QString lri = QChar(0x2066), pdi = QChar(0x2069); // a left-to-right isolate
    // The figure comes from the_difference alone; total_mon beside it has no effect. A missing
    // figure or a missing total reads as 0, whereas 1.5 is not a whole number and fails the read
    // like an unreadable reply, giving the dash.
    const struct {
        FakeBackend::Reply reply;
        QString text;
    } cases[] = {
        {{.body = R"({"total":{"the_difference":-150,"total_mon":5}})"}, lri + "-150" + pdi},
        {{.body = R"({"total":{"the_difference":2500}})"}, lri + "2500" + pdi},
        {{.body = R"({"total":{}})"}, lri + "0" + pdi},
        {{.body = R"({})"}, lri + "0" + pdi},
        {kUnreadable, QString::fromUtf8("—")},
        {{.body = R"({"total":{"the_difference":1.5}})"}, QString::fromUtf8("—")},
    };
    PartyTotals totals;
    totals.setParty(ViewModels::get<Suppliers>());
    totals.setPartyId("12");
    EXPECT_EQ(totals.text(), QString());
    for (const auto& c : cases) {
        freshStart(Route::Suppliers);
        backendServer().reply("/api/getmor_mon", c.reply);
        // Another figure first, so each case is seen to change it.
        totals.setPartyId("0");
        totals.setPartyId("12");
        // Changing the party clears the text, so the wait for a non-empty text below can only end
        // on the new reply.
        EXPECT_EQ(totals.text(), QString());
        totals.reload();
        ASSERT_TRUE(waitUntil([&] { return !totals.text().isEmpty(); })) << c.reply.body;
        EXPECT_EQ(totals.text(), c.text) << c.reply.body;
        EXPECT_EQ(backendServer().lastRequest().query, (FakeBackend::Pairs{{"id_custmer", "12"}}));
    }

    // A row read twice keeps its last figure until the newer reply, and an older one is dropped.
    // Every figure shown from here on is recorded.
    QStringList shown;
    // Connected after the table of cases, so the list starts empty and holds only the changes made
    // by the three reads that follow.
    QObject::connect(&totals, &PartyTotals::textChanged, [&] { shown << totals.text(); });
    const int ended = backend::endedRequests("/api/getmor_mon");
    backendServer().clearRequests();
    backendServer().reply("/api/getmor_mon", R"({"total":{"the_difference":1}})");
    backendServer().hold("/api/getmor_mon");
    totals.reload();
    // The held reply is the first read's once its request has reached the backend.
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getmor_mon").size() == 1; }));
    backendServer().reply("/api/getmor_mon", R"({"total":{"the_difference":2}})");
    totals.reload();
    // Unlike a change of party, reading again does not clear the text: the dash of the last case
    // in the table stays until the reply with 2 arrives.
    EXPECT_EQ(totals.text(), QString::fromUtf8("—"));
    ASSERT_TRUE(waitUntil([&] { return totals.text() == lri + "2" + pdi; }));
    // A third read answered after the dropped one: the row never showed the dropped figure.
    backendServer().reply("/api/getmor_mon", R"({"total":{"the_difference":3}})");
    backendServer().hold("/api/getmor_mon");
    totals.reload();
    // The third request has to be the held one before anything is released, so that the first
    // release answers the dropped read and the second answers this one.
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getmor_mon").size() == 3; }));
    backendServer().release("/api/getmor_mon"); // the dropped read's
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/getmor_mon") == ended + 2; }));
    backendServer().release("/api/getmor_mon");
    ASSERT_TRUE(waitUntil([&] { return totals.text() == lri + "3" + pdi; }));
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/getmor_mon") == ended + 3; }))
        << "all three replies, the dropped one included, were handled";
    // Exactly two changes are allowed. A 1 from the dropped read, or a blank between the figures,
    // would add an entry.
    EXPECT_EQ(shown, QStringList({lri + "2" + pdi, lri + "3" + pdi}));
}

TEST(FailedReads, TheNetworkComingBackReadsAgainExactlyTheReadersWhoseLastReadFailed) {
    using Reachability = QNetworkInformation::Reachability;
    freshStart(Route::Home);
    Preferences::writeText("id", "5");
    // Failing: a customer search, the customer count, a ledger. Shown: the supplier list and count.
    backendServer().reply("/api/serch_Customer", kUnreadable);
    // The customer count reads the same path as the customer list, so this reply fails the count,
    // while the customer model fails through its search path.
    backendServer().reply("/api/getAllcus", kUnreadable);
    backendServer().reply("/api/getcus_mon", kUnreadable);
    backendServer().reply("/api/getAllmor", R"({"data":[{"id":4,"name":"s"}]})");
    PartyListModel customers, suppliers;
    customers.setParty(ViewModels::get<Customer>());
    suppliers.setParty(ViewModels::get<Suppliers>());
    PartyCountReader customerCount, supplierCount;
    customerCount.setParty(ViewModels::get<Customer>());
    supplierCount.setParty(ViewModels::get<Suppliers>());
    LedgerReader ledger;
    ledger.setLedger(ViewModels::get<Debt>());
    ledger.setPartyId("9");
    // A search rather than a plain list read, so that the repeated read has to remember the query
    // as well.
    customers.search(QString::fromUtf8("سا"));
    suppliers.reload();
    customerCount.reload();
    supplierCount.reload();
    ledger.reload();
    // Reads the five states afresh at each call, and serves both the first round and the repeated
    // reads.
    const auto settled = [&] {
        for (auto s : {customers.state(), suppliers.state(), customerCount.state(), supplierCount.state(),
                       ledger.state()})
            if (s == ReadState::Loading)
                return false;
        return true;
    };
    ASSERT_TRUE(waitUntil(settled));
    // These are preconditions: the rest of the test means something only with three failed readers
    // and two that succeeded.
    ASSERT_EQ(customers.state(), ReadState::Failed);
    ASSERT_EQ(customerCount.state(), ReadState::Failed);
    ASSERT_EQ(ledger.state(), ReadState::Failed);
    ASSERT_EQ(suppliers.state(), ReadState::Ready);
    ASSERT_EQ(supplierCount.state(), ReadState::Ready);

    // The good replies must be in place before the network returns, because the failed readers
    // send their requests again immediately.
    backendServer().reply("/api/serch_Customer", R"({"data":[{"id":1,"name":"سامي"}]})");
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1},{"id":2}]})");
    backendServer().reply("/api/getcus_mon", R"({"money":[],"reimbursement":[],"total":{"total_mon":0}})");
    backendServer().clearRequests();
    // Starts counting here, after the first round, so the supplier reads made above are left out.
    // The result is asked for at the end through the returned callable.
    const auto otherReads = sentSinceNow("/api/getAllmor", "/api/getAllmor");
    // Still offline, then offline in another way: nothing is read.
    NetworkReturn::instance()->take(Reachability::Disconnected);
    // A change between two states that are not online is no return of the network.
    NetworkReturn::instance()->take(Reachability::Local);
    EXPECT_EQ(customers.state(), ReadState::Failed);
    // Back online: the failed three read again at once, the others do not.
    NetworkReturn::instance()->take(Reachability::Online);
    // Checked without waiting: the failed readers must already be Loading when take() returns.
    EXPECT_EQ(customers.state(), ReadState::Loading);
    EXPECT_EQ(customerCount.state(), ReadState::Loading);
    EXPECT_EQ(ledger.state(), ReadState::Loading);
    EXPECT_EQ(suppliers.state(), ReadState::Ready);
    EXPECT_EQ(supplierCount.state(), ReadState::Ready);
    ASSERT_TRUE(waitUntil(settled));
    EXPECT_EQ(names(customers), QStringList{QString::fromUtf8("سامي")});
    // The count is the number of parties in the list reply, here two.
    EXPECT_EQ(customerCount.text(), "2");
    // The total has no the_difference, so the net debt falls back to 0 between the isolates.
    EXPECT_EQ(ledger.netDebt(), QChar(0x2066) + QStringLiteral("0") + QChar(0x2069));
    const auto search = requestsTo("/api/serch_Customer");
    ASSERT_EQ(search.size(), 1u) << "the search is read again as it was asked";
    EXPECT_EQ(search[0].query, (FakeBackend::Pairs{{"id", "5"}, {"serch", "name"}, {"item", "سا"}}));
    EXPECT_EQ(otherReads().first, 0);

    // Online once more (no change): nothing is read again.
    NetworkReturn::instance()->take(Reachability::Online);
    // A repeated read would show as Loading straight away, as it did above, so no wait is needed
    // to see that none began.
    EXPECT_EQ(customers.state(), ReadState::Ready);
    EXPECT_EQ(customerCount.state(), ReadState::Ready);
}
