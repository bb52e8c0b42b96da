// The ledger's statement and reminder against the fake backend, both kinds of party: one ledger read
// feeds the files, the dialog and the screen; what each failure shows; the links the reminder opens.
#include "Customer/Debt/DebtScreenViewModel.h"
#include "LedgerScreen/LedgerReader.h"
#include "StatementTesting.h"
#include "Suppliers/DebtSuppliser/DebtSuppScreenViewModel.h"
#include "TestSession.h"
#include "core/Preferences.h"
#include "core/UrlLauncher.h"
#include "statement/LedgerParty.h"
#include "statement/StatementFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The net, 170, is 150 - (-20): the negative repayment raises what is owed. The tests look for 170
// on the screen, in the PDF and in the reminder, and for -20 in the PDF's text.
const std::string kLedger = R"({
    "money":[{"id":11,"mone_cunt":"150","detels":"سكر وشاي","created_at":"2024-03-05T09:07:00Z"}],
    "reimbursement":[{"id":21,"mone_proses":"-20","detels":"تصحيح","created_at":"2024-03-06T09:07:00Z"}],
    "total":{"total_mon":150,"reimbursement":-20,"the_difference":170}})";

// What differs between the two kinds of ledger, so that one test body can run against both. The
// view model is borrowed from ViewModels, not owned here.
struct Kind {
    const char* name;
    LedgerViewModel* vm;
    std::string listPath;
    std::string ledgerPath;
    bool supplier;
};

// The order matters: the reminder test picks its kind by index, 0 for customers and 1 for
// suppliers.
std::vector<Kind> kinds() {
    return {{"customers", ViewModels::get<Debt>(), "/api/getAllcus", "/api/getcus_mon", false},
            {"suppliers", ViewModels::get<DebtSupp>(), "/api/getAllmor", "/api/getmor_mon", true}};
}

// The phone is pasted into the JSON as it is, so it must hold no quote or backslash. Party 4
// stands first so that taking the first entry instead of the one with id 5 gives the wrong name
// and phone. The slash in the name of party 5 makes the file name differ from the name printed in
// the PDF.
std::string partyList(const char* phone) {
    return std::string(R"({"data":[{"id":4,"name":"غيره","phone":"0100"},
        {"id":5,"name":"سارة/أحمد","phone":")") +
           phone + R"(","address":"شارع النيل"}]})";
}

// The URL launcher as the plug-in would see it: every address it was asked to open.
struct Launcher {
    // The channel keeps a pointer to this object, so a Launcher must stay where it was built for
    // as long as the channel is set. Returning true reports each address as opened.
    Launcher() {
        UrlLauncher::setChannel([this](const char*, const char*, const char* url) {
            opened << QString::fromUtf8(url);
            return true;
        });
    }
    // Takes the channel away before `opened` is destroyed, or a later launch would write into a
    // dead list.
    ~Launcher() { UrlLauncher::setChannel({}); }
    QStringList opened;
};

// A ledger screen's own objects for party 5, its party read.
struct Screen {
    // Only the party is read here. The reader is given its ledger and id but no reload, so the one
    // ledger request the tests count is the one made by makeStatement or remind.
    explicit Screen(LedgerViewModel* vm) {
        reader.setLedger(vm);
        reader.setPartyId("5");
        party.setLedger(vm);
        party.setPartyId("5");
        party.reload();
    }
    QObject page;
    LedgerReader reader;
    LedgerParty party;
};

// A clean slate with user 77 signed in.
void freshStart() {
    cleanSlate();
    Preferences::writeText(Preferences::kUserId, "77");
}

// Points the statements folder at a temporary one and catches every launched address, so a test
// can check both what was written and what was opened.
class StatementActions : public ::testing::Test {
protected:
    void SetUp() override {
        useRiyadhTime();
        freshStart();
        statement::setStatementsFolderForTests(folder.path());
    }
    // The folder setting outlives the test, while the temporary folder is deleted with the
    // fixture, so it is reset here.
    void TearDown() override { statement::setStatementsFolderForTests({}); }

    // Hidden files are listed too, so a temporary file left by a save would break the exact
    // comparisons. The order is by name.
    QStringList files() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir folder;
    Launcher launcher;
};

} // namespace

// Both kinds go through the whole path: read the party, make the statement, then check the
// requests, the screen, the files, the launched address, the PDF's text and the dialog.
TEST_F(StatementActions, OneReadFeedsTheFilesAndTheScreenThenThePdfOpens) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        freshStart();
        launcher.opened.clear();
        // Removes the folder itself as well as its files, so the second kind does not find the
        // files of the first and saving has to make the folder again.
        QDir(folder.path()).removeRecursively();
        backendServer().reply(kind.listPath, partyList("010 1234 5678"));
        backendServer().reply(kind.ledgerPath, kLedger);
        Screen screen(kind.vm);
        // Until the party is read the statement is blocked, so makeStatement must wait for this.
        ASSERT_TRUE(waitUntil([&] { return screen.party.state() == ReadState::Ready; }));
        EXPECT_EQ(screen.party.statementBlocked(), QString());

        kind.vm->makeStatement(&screen.page, &screen.reader, &screen.party);
        // The dialog marks the end of the work: the checks below do not wait, so the files must be
        // saved and the PDF launched by the time it shows.
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        EXPECT_EQ(requestsTo(kind.ledgerPath).size(), 1u);
        // The screen shows the reply the statement was made from.
        EXPECT_EQ(screen.reader.state(), ReadState::Ready);
        EXPECT_TRUE(screen.reader.netDebt().contains(QStringLiteral("170")));

        const QString base = statement::baseName(QStringLiteral("سارة/أحمد"), QDate::currentDate());
        EXPECT_TRUE(base.contains(QStringLiteral("سارة_أحمد")));
        EXPECT_EQ(files(), (QStringList{base + ".csv", base + ".pdf"}));
        const QString pdf = QDir(folder.path()).filePath(base + ".pdf");
        // Just the PDF is opened, not the CSV. The blanks and Arabic letters of its name arrive
        // percent-encoded.
        EXPECT_EQ(launcher.opened, QStringList{QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded)});
        const QString text = pdfText(pdf);
        // pdfText drops blanks and direction marks, so the wanted text has to pass through
        // comparable too. The PDF keeps the slash that the file name lost.
        EXPECT_TRUE(text.contains(comparable(kind.supplier ? "المورد: سارة/أحمد" : "العميل: سارة/أحمد")));
        for (const char* part : {"010 1234 5678", "شارع النيل", "سكر وشاي", "-20", "170"})
            EXPECT_TRUE(text.contains(comparable(QString::fromUtf8(part)))) << part;
        const auto shown = shownDialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, DialogKind::Success);
        EXPECT_EQ(shown[0].content, QStringLiteral("تم حفظ كشف الحساب في المجلد:\n%1\n%2\n%3")
                                        .arg(ltr(QDir::toNativeSeparators(folder.path())), ltr(base + ".pdf"),
                                             ltr(base + ".csv")));

        // Made again: the first files stay, the new ones are numbered.
        clearDialogs();
        kind.vm->makeStatement(&screen.page, &screen.reader, &screen.party);
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        // In name order " (2)" comes before the plain name, since a blank sorts before a dot.
        EXPECT_EQ(files(), (QStringList{base + " (2).csv", base + " (2).pdf", base + ".csv", base + ".pdf"}));
        EXPECT_EQ(launcher.opened.size(), 2);
    }
}

TEST_F(StatementActions, AFailedReadWritesNothingAndSaysTheServerWasNotReached) {
    backendServer().reply("/api/getAllcus", partyList("0100"));
    // The party's read succeeds and only the ledger's fails, so the statement is not blocked and
    // the failure comes from the read that makeStatement starts.
    backendServer().reply("/api/getcus_mon", FakeBackend::Reply{.status = 503, .body = "down"});
    auto* vm = ViewModels::get<Debt>();
    Screen screen(vm);
    ASSERT_TRUE(waitUntil([&] { return screen.party.state() == ReadState::Ready; }));
    vm->makeStatement(&screen.page, &screen.reader, &screen.party);
    ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
    EXPECT_EQ(shownDialogs(), (std::vector<ShownDialog>{{DialogKind::Error, "<none>", kUnreachable}}));
    EXPECT_EQ(files(), QStringList());
    EXPECT_TRUE(launcher.opened.isEmpty());
    // The screen shows the failure too, as any failed read.
    EXPECT_EQ(screen.reader.state(), ReadState::Failed);
}

TEST_F(StatementActions, AFolderThatCannotBeWrittenIsNamedAndKeepsNothing) {
    // A folder inside a file cannot be made (permissions would not stop root).
    QFile file(folder.filePath("a file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString unwritable = folder.filePath("a file/statements");
    // Replaces the folder given in SetUp; TearDown resets it all the same.
    statement::setStatementsFolderForTests(unwritable);
    backendServer().reply("/api/getAllmor", partyList("0100"));
    backendServer().reply("/api/getmor_mon", kLedger);
    auto* vm = ViewModels::get<DebtSupp>();
    Screen screen(vm);
    ASSERT_TRUE(waitUntil([&] { return screen.party.state() == ReadState::Ready; }));
    vm->makeStatement(&screen.page, &screen.reader, &screen.party);
    ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
    EXPECT_EQ(shownDialogs(), (std::vector<ShownDialog>{{DialogKind::Error, "",
                                                         "تعذر حفظ كشف الحساب في المجلد:\n" +
                                                             ltr(QDir::toNativeSeparators(unwritable))}}));
    // files() still lists the fixture's own folder, where the plain file that stands in the way
    // must be all there is.
    EXPECT_EQ(files(), QStringList{"a file"});
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// Each row gives the reply to the party list and the state and reasons it must lead to; an empty
// reason means the button is free. A party missing from the list is still Ready: it blocks the
// reminder for want of a phone, but not the statement.
TEST_F(StatementActions, ThePartyIsReadOnceAndSaysWhyAButtonWaits) {
    const struct {
        const char* what;
        FakeBackend::Reply list;
        ReadState::State state;
        const char* statementBlocked;
        const char* reminderBlocked;
    } cases[] = {
        {"a usable phone", {.body = partyList("٠١٠-١٢٣٤ ٥٦٧٨")}, ReadState::Ready, "", ""},
        {"no phone", {.body = partyList("")}, ReadState::Ready, "", "لا يوجد رقم هاتف"},
        {"letters",
         {.body = partyList("010 CALL")},
         ReadState::Ready,
         "",
         "رقم الهاتف لا يصلح للتذكير: فيه ما ليس رقما"},
        {"not in the list", {.body = R"({"data":[]})"}, ReadState::Ready, "", "لا يوجد رقم هاتف"},
        {"unreachable",
         {.status = 503, .body = "down"},
         ReadState::Failed,
         "تعذر الاتصال بالخادم",
         "تعذر الاتصال بالخادم"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart();
        backendServer().reply("/api/getAllcus", c.list);
        Screen screen(ViewModels::get<Debt>());
        // Checked before anything waits for the reply, so the party is still loading.
        EXPECT_EQ(screen.party.statementBlocked(), QStringLiteral("جار قراءة بيانات الحساب"));
        ASSERT_TRUE(waitUntil([&] { return screen.party.state() != ReadState::Loading; }));
        EXPECT_EQ(screen.party.state(), c.state);
        EXPECT_EQ(screen.party.statementBlocked(), QString::fromUtf8(c.statementBlocked));
        EXPECT_EQ(screen.party.reminderBlocked(), QString::fromUtf8(c.reminderBlocked));
        EXPECT_EQ(requestsTo("/api/getAllcus").size(), 1u);
        EXPECT_EQ(backendServer().lastRequest().query, (FakeBackend::Pairs{{"id_user", "77"}}));

        // A read party is not read again; a failed one is, at the next drawing.
        const bool failed = c.state == ReadState::Failed;
        // The new reply is there for the failed row, whose second read must succeed. The other
        // rows must not fetch it, so they keep the phone of their first reply.
        backendServer().reply("/api/getAllcus", partyList("0100"));
        screen.party.reload();
        if (failed) {
            ASSERT_TRUE(waitUntil([&] { return screen.party.state() == ReadState::Ready; }));
        }
        EXPECT_EQ(requestsTo("/api/getAllcus").size(), failed ? 2u : 1u);

        // A blocked reminder reads nothing (a read would be counted as it is sent).
        if (!screen.party.reminderBlocked().isEmpty()) {
            // Requests are counted when sent, so the count can be compared at once, without
            // waiting for a reply that should not come.
            const int before = backend::sentRequests("/api/getcus_mon");
            ViewModels::get<Debt>()->remind(&screen.page, &screen.reader, &screen.party);
            EXPECT_EQ(backend::sentRequests("/api/getcus_mon"), before);
        }
    }
}

TEST_F(StatementActions, TheReminderOffersWhatIsDueByWhatsAppOrSms) {
    // Percent-encoding leaves only letters, digits and -._~ of ASCII as they are, so the slash in
    // the name becomes %2F.
    const QString encodedCustomer = QString::fromLatin1(
        QUrl::toPercentEncoding(QStringLiteral("السلام عليكم سارة/أحمد، رصيدكم المستحق لدينا 170 جنيها.")));
    const struct {
        int kind;
        const char* net;
        const char* message; // nullptr: nothing due
    } cases[] = {
        {0, "170", "السلام عليكم سارة/أحمد، رصيدكم المستحق لدينا 170 جنيها."},
        {1, "170", "السلام عليكم سارة/أحمد، رصيدكم المستحق لكم لدينا 170 جنيها."},
        {0, "0", nullptr},
        {1, "-5", nullptr},
    };
    // Copied, not bound by reference: the vector that kinds() returns is gone at the end of this
    // statement.
    for (const auto& c : cases) {
        const Kind kind = kinds()[static_cast<std::size_t>(c.kind)];
        SCOPED_TRACE(std::string(kind.name) + " " + c.net);
        freshStart();
        launcher.opened.clear();
        backendServer().reply(kind.listPath, partyList("(010) 1234-5678"));
        // The other two totals are 1 and 1, which would give 0, so a message asking for 170 can
        // only come from the_difference as received.
        backendServer().reply(kind.ledgerPath,
                              std::string(R"({"total":{"total_mon":1,"reimbursement":1,"the_difference":)") +
                                  c.net + "}}");
        Screen screen(kind.vm);
        ASSERT_TRUE(waitUntil([&] { return screen.party.state() == ReadState::Ready; }));
        kind.vm->remind(&screen.page, &screen.reader, &screen.party);
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        EXPECT_EQ(requestsTo(kind.ledgerPath).size(), 1u);
        // Refers to the dialog on top, so it is read only before that dialog is confirmed.
        const DialogParams& d = *Dialogs::instance()->top();
        if (!c.message) {
            EXPECT_EQ(d.preset, DialogPreset::PartyMessage);
            EXPECT_EQ(d.content->text,
                      kind.supplier
                          ? QStringLiteral("لا يوجد مبلغ مستحق لهذا المورد، فلا حاجة إلى تذكير")
                          : QStringLiteral("لا يوجد مبلغ مستحق على هذا العميل، فلا حاجة إلى تذكير"));
            // Confirming this message only closes it: no link may be opened when nothing is due.
            Dialogs::instance()->confirm(
                Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt());
            EXPECT_TRUE(launcher.opened.isEmpty());
            continue;
        }
        EXPECT_EQ(d.preset, DialogPreset::ReminderChoice);
        EXPECT_EQ(d.content->text, QString::fromUtf8(c.message));
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(c.message)));
        if (!kind.supplier) {
            EXPECT_EQ(encoded, encodedCustomer);
        }
        const int id = Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt();
        Dialogs::instance()->confirm(id); // "واتساب"
        EXPECT_EQ(launcher.opened, QStringList{"https://wa.me/201012345678?text=" + encoded});
        // The first dialog must be gone before the next reminder, or the wait for a count of 1
        // would be met by the old one.
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 0; }));

        // Again, by SMS.
        kind.vm->remind(&screen.page, &screen.reader, &screen.party);
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        // In this dialog cancel is the SMS choice, not a way out.
        Dialogs::instance()->cancel(
            Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt());
        // value(1) gives an empty string when nothing was launched, so the check fails instead of
        // reading past the end.
        EXPECT_EQ(launcher.opened.value(1), "sms:+201012345678?body=" + encoded);
        EXPECT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 0; }));
    }
}
