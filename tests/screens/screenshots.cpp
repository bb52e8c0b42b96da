// Renders screens and dialogs to PNG files for people to look at (not a pixel test).
// Usage: ledgora_screenshots OUT_DIR [WIDTHxHEIGHT] [--focus]. The layout follows LEDGORA_PLATFORM.
// With --focus it draws instead every place the keyboard tests visit (tests/a11y/Stages) with the
// keyboard's focus ringed.
#include "FakeBackend.h"
#include "HomeScreen/UpdateProvider.h"
#include "LoginScreen/LoginProvider.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "RegisterScreen/RegisterProvider.h"
#include "ReseatPassword/ResetPasswordProvider.h"
#include "Stages.h"
#include "TestSession.h"
#include "Wait.h"
#include "core/Preferences.h"
#include "parties/PartyDialogs.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"
#include "statement/StatementFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// Lets animations and pending replies run before a picture is taken. This program draws pictures for
// people and checks nothing, so a plain pause is enough here; tests wait on conditions instead.
void letRun(int ms) {
    QTest::qWait(ms);
}

void save(QuickFixture& fx, const QString& path) {
    // Every picture waits this half second, on top of any pause the caller made. A failed save is
    // reported on stderr and the run goes on, while stdout lists the files written.
    letRun(500);
    const QImage image = fx.view().grabWindow();
    if (image.isNull() || !image.save(path))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Clicks the shown item of that name (a layout may hold a hidden one of the same name).
void click(QuickFixture& fx, const char* objectName) {
    // Only the first visible match is clicked. When there is none, nothing happens and nothing is
    // reported, so the next picture simply shows the screen unchanged.
    for (auto* item : fx.findAll(QString::fromLatin1(objectName))) {
        if (!item->isVisible())
            continue;
        QTest::mouseClick(&fx.view(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return;
    }
}

// Writes the property instead of sending keys, so the field needs no focus. Unlike click, it takes
// whatever item the lookup returns without asking whether it is visible, and skips a missing one.
void type(QuickFixture& fx, const char* field, const QString& text) {
    if (auto* item = fx.find(QString::fromLatin1(field)))
        QQmlProperty::write(item, "text", text);
    letRun(20);
}

// The account and home screens in their states, and each of their dialogs, against a fake backend.
void accountScreens(QuickFixture& fx, FakeBackend& backend, const QString& out, const QString& layout) {
    // With out "shots", layout "compact" and name "login-filled" this writes
    // shots/compact-login-filled.png. The three values go in through one arg call, so a percent
    // sign in the folder's name isn't taken for a placeholder.
    const auto shot = [&](const QString& name) {
        save(fx, QStringLiteral("%1/%2-%3.png").arg(out, layout, name));
    };
    // The dialogs are cleared after the picture, because one left open would take the clicks meant
    // for the next step.
    const auto dialogShot = [&](const QString& name) {
        letRun(300);
        shot(name);
        clearDialogs();
    };

    Navigator::instance()->clearAndPush(Route::Login);
    type(fx, "emailField", "me@example.com");
    type(fx, "passwordField", "secret1");
    shot("login-filled");
    click(fx, "showPasswordSwitch");
    shot("login-password-shown");
    // The answer is set before the click that asks for it. The same order holds for every request
    // below.
    backend.reply("/api/login", R"({"stat":{"loginsuccess":false},"message":"nooo"})");
    click(fx, "loginButton");
    letRun(500);
    dialogShot("dialog-login-error");

    Navigator::instance()->clearAndPush(Route::Register);
    // The form is still empty and no answer has been set for it: this picture is of the form's own
    // checks.
    click(fx, "registerButton");
    shot("register-checks-failed");
    type(fx, "nameField", QString::fromUtf8("سارة"));
    type(fx, "emailField", "sara@example.com");
    type(fx, "passwordField", "secret1");
    type(fx, "repeatedPasswordField", "secret1");
    // Now the fields are filled, so the same button gets as far as the backend, which turns the
    // address down.
    backend.reply("/api/regester", R"({"stat":{"regestersuccess":false,"emailexets":true}})");
    click(fx, "registerButton");
    letRun(500);
    dialogShot("dialog-register-email-in-use");

    Navigator::instance()->clearAndPush(Route::Login);
    Navigator::instance()->push(Route::Reset);
    shot("reset-email-step");
    type(fx, "emailField", "sara@example.com");
    backend.reply("/api/resetpassword", R"({"success":true,"emailexets":false,"message":"nooo"})");
    click(fx, "sendCodeButton");
    letRun(500);
    dialogShot("dialog-reset-code-sent-and-check-email");
    // The scripted answers decide whether the code is wrong or right, so the same two characters
    // serve for both checks below.
    if (auto* pin = fx.find("pinInput"))
        QQmlProperty::write(pin, "text", "12");
    shot("reset-code-step");
    backend.reply("/api/valdatecode", R"({"stat":{"resetepass":false}})");
    click(fx, "checkCodeButton");
    letRun(500);
    dialogShot("dialog-reset-wrong-code");
    // The same click as before with the opposite answer, which moves the page on to the new
    // password.
    backend.reply("/api/valdatecode", R"({"stat":{"resetepass":true},"data":[{"id":7,"name":"Sara"}]})");
    click(fx, "checkCodeButton");
    letRun(500);
    dialogShot("dialog-reset-enter-new-password");
    // Three characters, for the picture of the failed check. The six typed below pass it, so that
    // the two scripted answers come into play: first a refusal, then success.
    type(fx, "newPasswordField", "abc");
    click(fx, "changePasswordButton");
    shot("reset-password-step-check-failed");
    backend.reply("/api/setNewPassword", R"({"stat":{"resetepass":false}})");
    type(fx, "newPasswordField", "abcdef");
    click(fx, "changePasswordButton");
    letRun(500);
    dialogShot("dialog-reset-change-failed");
    backend.reply("/api/setNewPassword", R"({"stat":{"resetepass":true}})");
    click(fx, "changePasswordButton");
    letRun(500);
    dialogShot("dialog-reset-password-changed");

    // The name and the three answers must be in place before Home opens. Three customers against
    // no suppliers makes the two counts easy to tell apart in the picture.
    Preferences::writeText("name", QString::fromUtf8("سارة الأحمد"));
    backend.reply("/api/getAllcus",
                  R"({"data":[{"id":1,"name":"a"},{"id":2,"name":"b"},{"id":3,"name":"c"}]})");
    backend.reply("/api/getAllmor", R"({"data":[]})");
    backend.reply("/api/update", R"({"status":"3"})");
    Navigator::instance()->clearAndPush(Route::Home);
    letRun(800);
    shot("home-counts");
    click(fx, "menuButton");
    letRun(400);
    shot("home-drawer");
    // Home is left and opened again so that it reads its counts anew and meets the answers set
    // below.
    Navigator::instance()->clearAndPush(Route::Login);
    backend.reply(
        "/api/getAllmor",
        FakeBackend::Reply{.status = 500, .headers = {{"Content-Type", "text/html"}}, .body = "<html>"});
    backend.reply("/api/update", R"({"status":"4"})");
    Navigator::instance()->clearAndPush(Route::Home);
    letRun(800);
    // This picture holds the dialogs over Home. The one after it shows the page itself with the
    // failed count, since the dialogs have been cleared in between.
    dialogShot("dialog-update-and-failed-supplier-count");
    shot("home-failed-supplier-count");

    // A log-in without any reply: the dialog over the login screen, the inputs kept.
    Navigator::instance()->clearAndPush(Route::Login);
    type(fx, "emailField", "me@example.com");
    type(fx, "passwordField", "secret1");
    {
        // The backend is out of reach only while this object lives, so the wait for the failed
        // log-in has to stay inside the block.
        const UnreachableBackend unreachable;
        click(fx, "loginButton");
        letRun(500);
    }
    dialogShot("dialog-backend-unreachable");
    // Opens a fresh login page, so the inputs kept by the failed attempt don't show behind later
    // pictures.
    Navigator::instance()->clearAndPush(Route::Login);
}

// Drags an item sideways, as a finger would.
void slide(QuickFixture& fx, QQuickItem* item, int dx) {
    // Starts near the edge opposite to the movement, to leave room for it. On a row 400 wide, a
    // drag of 240 runs from 40 to 280, and one of -240 from 360 to 120.
    const QPoint from =
        item->mapToScene(QPointF(dx > 0 ? item->width() * 0.1 : item->width() * 0.9, item->height() / 2))
            .toPoint();
    QTest::mousePress(&fx.view(), Qt::LeftButton, Qt::NoModifier, from);
    // Twenty small moves 10 ms apart, because a single jump may not be recognised as a drag.
    // Multiplying before dividing makes the last step land exactly: for 250 the first is 12 and
    // the twentieth 250, where 250 / 20 * 20 would stop at 240.
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(&fx.view(), from + QPoint(dx * step / 20, 0), 10);
    QTest::mouseRelease(&fx.view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0), 10);
}

// The customer and supplier lists in their states, their sheets, search pages and dialogs.
void partyScreens(QuickFixture& fx, FakeBackend& backend, const QString& out, const QString& layout) {
    const auto shot = [&](const QString& name) {
        save(fx, QStringLiteral("%1/%2-%3.png").arg(out, layout, name));
    };
    // The reply is put together by hand: 30 rows with ids 100 to 129, the names and phones
    // repeating every five. Row 7 gets id 107, the third name, the third phone and street number
    // 8.
    std::string many = R"({"data":[)";
    const char* names[] = {"سامي الخطيب", "ليلى حداد", "محمد العلي", "شركة النور للتجارة", "أحمد"};
    // Phones as people type them: with a country code and groups, plain, in Arabic-Indic digits.
    const char* phones[] = {"+966 55 987 6543", "07911122", "٠٧٩ ١١١ ٢٢٣٣", "+962-79-555-0101", "0791112233"};
    for (int i = 0; i < 30; ++i) {
        many += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(100 + i) + R"(,"name":")" +
                names[i % 5] + R"(","phone":")" + phones[i % 5] + R"(","address":"عمان - شارع )" +
                std::to_string(i + 1) + R"("})";
    }
    many += "]}";
    backend.reply("/api/update", R"({"status":"3"})");
    clearDialogs();
    // One table drives both lists, so customers and suppliers go through the same steps and give
    // matching file names. `display` is a reference to an object defined elsewhere, which has to
    // outlive the loop.
    const struct {
        Route::Name route;
        const char* list;
        const char* ledger;
        const char* search;
        const party::Display& display;
    } kinds[] = {
        {Route::Clint, "/api/getAllcus", "/api/getcus_mon", "/api/serch_Customer", party::kCustomers.display},
        {Route::Suppliers, "/api/getAllmor", "/api/getmor_mon", "/api/serch_Mored",
         party::kSuppliers.display},
    };
    for (const auto& k : kinds) {
        const QString kind = Navigator::nameOf(k.route).toLower();
        // The list opened afresh over home, `reply` answering its read, drawn as `name`.
        const auto listShot = [&](FakeBackend::Reply reply, const QString& name) {
            // The list is left and pushed again so that it reads its data anew with the reply just
            // set. Dialogs are cleared before the picture, not after it, so a failed read shows
            // the state of the list and not a message over it.
            backend.reply(k.list, std::move(reply));
            Navigator::instance()->clearAndPush(Route::Home);
            Navigator::instance()->push(k.route);
            letRun(800);
            clearDialogs();
            shot(kind + "-" + name);
        };
        // The first row slid by `share` of its width (right when positive), drawn as `name`.
        const auto slidShot = [&](double share, const QString& name) {
            // The row is looked up afresh on each call and used without a null check: both calls
            // stand inside the test for a row below. With a share of 0.6, a row 700 wide is
            // dragged 420 to the right.
            auto* row = fx.find("partyRow");
            slide(fx, row, static_cast<int>(row->width() * share));
            letRun(400);
            shot(kind + "-" + name);
        };
        backend.reply(k.ledger, R"({"total":{"the_difference":-150}})");
        listShot({.body = many}, "many-rows-negative-debt");
        if (fx.find("partyRow")) {
            slidShot(0.6, "row-slid-right");
            // The action is uncovered by the slide to the right, so this click depends on the
            // slide before it.
            click(fx, "editAction");
            QTest::qWait(400);
            shot(kind + "-edit-sheet");
            QTest::keyClick(&fx.view(), Qt::Key_Escape);
            QTest::qWait(300);
            slidShot(-0.6, "row-slid-left");
            // Slid back by its own hand: Escape is the back action, which would leave the list.
            QMetaObject::invokeMethod(QQmlProperty::read(fx.find("partyRow"), "swipe").value<QObject*>(),
                                      "close");
            QTest::qWait(300);
        }
        // Another total than the list had, so the debts in the search pictures can be told from
        // those above.
        backend.reply(k.ledger, R"({"total":{"the_difference":2500}})");
        backend.reply(
            k.search,
            R"({"data":[{"id":1,"name":"سامي الخطيب","phone":"+966 55 987 6543","address":"عمان"}]})");
        click(fx, "searchButton");
        QTest::qWait(600);
        shot(kind + "-search-suggestions");
        QTest::keyClick(&fx.view(), Qt::Key_Return);
        QTest::qWait(600);
        shot(kind + "-search-results");
        click(fx, "searchBack");

        listShot({.body = R"({"data":[]})"}, "empty");
        click(fx, "addButton");
        QTest::qWait(400);
        shot(kind + "-add-sheet");
        // The pointer on the waiting button: the tool tip says why it waits.
        QQuickItem* button = nullptr;
        // Several sheets may each hold a button of this name. The loop doesn't stop at a match, so
        // the last visible one is kept.
        for (auto* item : fx.findAll("sheetButton"))
            if (item->isVisible())
                button = item;
        if (button) {
            const QPoint middle =
                button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
            QTest::mouseMove(&fx.view(), QPoint(5, 5)); // off the add button the sheet now covers
            // Enters the button a little left of its middle and then moves on, so that the button
            // sees the pointer move inside it and not just appear.
            QTest::mouseMove(&fx.view(), middle - QPoint(4, 0));
            QTest::mouseMove(&fx.view(), middle);
            // The tip shows after the hover delay: taken once it has opened.
            const auto tipOpened = [&] {
                // Tool tips are popups, not items, so they are searched for as plain objects.
                // There can be more than one of the name, and one that is open is enough.
                for (auto* tip : fx.view().rootObject()->findChildren<QObject*>("sheetButtonWait"))
                    if (tip->property("opened").toBool())
                        return true;
                return false;
            };
            // A tip that doesn't open costs only a warning. The picture is taken anyway, and the
            // message explains why no tip is on it.
            if (!waitUntil(tipOpened))
                qWarning("the waiting button's tool tip did not open: its picture shows none");
            shot(kind + "-add-sheet-name-missing");
            // Takes the pointer off the button, so the tip doesn't hang over the following
            // pictures.
            QTest::mouseMove(&fx.view(), QPoint(5, 5));
        }
        QTest::keyClick(&fx.view(), Qt::Key_Escape);
        QTest::qWait(300);

        listShot({.status = 502, .headers = {{"Content-Type", "text/html"}}, .body = "<html>"}, "failed");

        using party_dialogs::Occasion;
        const struct {
            Occasion occasion;
            const char* name;
        } occasions[] = {
            {Occasion::AddPhoneTaken, "add-phone-taken"},
            {Occasion::AddNotSaved, "add-not-saved"},
            {Occasion::Added, "added"},
            {Occasion::EditPhoneTaken, "edit-phone-taken"},
            {Occasion::EditNotSaved, "edit-not-saved"},
            {Occasion::Edited, "edited"},
            {Occasion::DeleteQuestion, "delete-question"},
            {Occasion::Deleted, "deleted"},
            {Occasion::DeleteFailed, "delete-failed"},
        };
        for (const auto& o : occasions) {
            // The dialogs are built directly from their occasion instead of being provoked through
            // the lists, so no backend answer or page state is needed for them.
            Dialogs::instance()->show(party_dialogs::make(o.occasion, k.display));
            QTest::qWait(300);
            shot(kind + "-dialog-" + QLatin1String(o.name));
            clearDialogs();
        }
    }
    Navigator::instance()->clearAndPush(Route::Login);
}

// A ledger reply with `debts` and `repayments` entries and the totals as the server would send them.
std::string ledgerReply(int debts, int repayments) {
    // The samples mix what a card may have to show: no details, a long text, a decimal comma,
    // Arabic-Indic digits, a word and a negative amount. They repeat every five entries.
    const char* details[] = {"سكر وشاي", "أرز ٥ كيلو", "abc", "",
                             "فاتورة رقم ١٢ لشهر نوفمبر مع النقل والتحميل"};
    const char* amounts[] = {"150", "1,5", "٢٠٠", "مئة", "-20"};
    std::string json = R"({"money":[)";
    for (int i = 0; i < debts; ++i)
        json += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(100 + i) + R"(,"mone_cunt":")" +
                amounts[i % 5] + R"(","detels":")" + details[i % 5] + R"("})";
    json += R"(],"reimbursement":[)";
    for (int i = 0; i < repayments; ++i)
        json += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(500 + i) + R"(,"mone_proses":")" +
                std::to_string(300 + i) + R"(","detels":"نقدا"})";
    // The totals are worked out from the two counts, at 150 a debt and 300 a repayment, not summed
    // from the entries. Five debts and three repayments give 750, 900 and a difference of -150;
    // callers rely on that sign.
    json += R"(],"total":{"total_mon":)" + std::to_string(150 * debts) + R"(,"reimbursement":)" +
            std::to_string(300 * repayments) + R"(,"the_difference":)" +
            std::to_string(150 * debts - 300 * repayments) + "}}";
    return json;
}

// Slides a card sideways, if there is one.
void slideCard(QuickFixture& fx, QQuickItem* card, int dx) {
    // Callers pass value(0) of a search, which is null when nothing was found. The picture is then
    // taken without a slide.
    if (card)
        slide(fx, card, dx);
}

// A ledger's statement and reminder: the reminder's dialog, the statement saved, and a reminder that
// waits for a usable phone, its tooltip shown by hovering.
void ledgerOutShots(QuickFixture& fx, FakeBackend& backend, Route::Name route, const std::string& read,
                    const std::string& list, const std::function<void(const QString&)>& shot,
                    const QString& name) {
    // Statements saved here go to a folder that is deleted when the function returns, so a run
    // leaves no files among the user's own. The setting is taken back further down, before that
    // folder disappears.
    QTemporaryDir statements;
    statement::setStatementsFolderForTests(statements.path());
    // The caller has loaded five debts and three repayments, a difference of -150, so nothing is
    // due yet.
    click(fx, "reminderButtonControl");
    letRun(600);
    shot(name + "-reminder-nothing-due");
    clearDialogs();
    // One debt of 150 and no repayment leaves 150 due, so the same button now has something to
    // remind of.
    backend.reply(read,
                  R"({"money":[{"id":1,"mone_cunt":"150"}],"total":{"total_mon":150,"the_difference":150}})");
    click(fx, "reminderButtonControl");
    letRun(600);
    shot(name + "-reminder");
    clearDialogs();
    // Puts the fuller ledger back, so the statement has entries in both columns.
    backend.reply(read, ledgerReply(5, 3));
    click(fx, "statementButtonControl");
    letRun(600);
    shot(name + "-statement-saved");
    clearDialogs();
    statement::setStatementsFolderForTests({});

    // A phone with letters in it can't be used for a reminder. The page is popped and pushed again
    // so that it picks up this phone.
    backend.reply(list, R"({"data":[{"id":5,"name":"سارة الأحمد","phone":"010 CALL ME"}]})");
    Navigator::instance()->pop();
    Navigator::instance()->push(route, "5");
    letRun(800);
    if (auto* button = fx.find("reminderButtonControl")) {
        const QPoint middle =
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseMove(&fx.view(), middle - QPoint(4, 0));
        QTest::mouseMove(&fx.view(), middle);
    }
    letRun(600);
    shot(name + "-reminder-waits");
    // The pointer leaves the button so its tooltip closes, and the usable phone is put back for
    // the pages the caller opens afterwards.
    QTest::mouseMove(&fx.view(), QPoint(5, 300));
    backend.reply(list, R"({"data":[{"id":5,"name":"سارة الأحمد","phone":"010 1234 5678"}]})");
}

// Both ledger screens: empty, with entries in both columns, long, failed; each sheet; a slid card;
// the statement and the reminder.
void ledgerScreens(QuickFixture& fx, FakeBackend& backend, const QString& out, const QString& layout) {
    const auto shot = [&](const QString& name) {
        save(fx, QStringLiteral("%1/%2-%3.png").arg(out, layout, name));
    };
    // Stored before any ledger opens, so that both run with the same id. The "5" passed to the
    // pages matches the single party in the list replies.
    Preferences::writeText("id", "7");
    const struct {
        Route::Name route;
        const char* name;
        std::string read;
        std::string addPay;
        std::string list;
    } kinds[] = {
        {Route::Debt, "debt", "/api/getcus_mon", "/api/cus_reimbursement", "/api/getAllcus"},
        {Route::SuppDebt, "suppdebt", "/api/getmor_mon", "/api/mord_reimbursement", "/api/getAllmor"}};
    for (const auto& k : kinds) {
        const QString name = QString::fromLatin1(k.name);
        backend.reply(k.list, R"({"data":[{"id":5,"name":"سارة الأحمد","phone":"010 1234 5678"}]})");
        clearDialogs();
        // Login lies under each ledger, so every pop below has a page to fall back to.
        Navigator::instance()->clearAndPush(Route::Login);
        backend.reply(
            k.read,
            R"({"money":[],"reimbursement":[],"total":{"total_mon":0,"reimbursement":0,"the_difference":0}})");
        Navigator::instance()->push(k.route, "5");
        shot(name + "-empty");
        backend.reply(k.read, ledgerReply(5, 3));
        // A reply set while the page is open doesn't change what it has already read. Popping and
        // pushing builds it anew, and the same pair of calls comes before each later state.
        Navigator::instance()->pop();
        Navigator::instance()->push(k.route, "5");
        shot(name + "-entries");
        // Comes back with the ledger reopened on five debts and three repayments, which the card
        // slides below need.
        ledgerOutShots(fx, backend, k.route, k.read, k.list, shot, name);
        slideCard(fx, fx.findAll("debtCard").value(0), 250);
        shot(name + "-debt-slid");
        // The opposite drag closes the card again before one in the other column is moved.
        slideCard(fx, fx.findAll("debtCard").value(0), -250);
        QTest::qWait(300);
        slideCard(fx, fx.findAll("repaymentCard").value(0), -250);
        shot(name + "-repayment-slid");
        slideCard(fx, fx.findAll("repaymentCard").value(0), 250);
        click(fx, "addDebtButton");
        QTest::qWait(400);
        // The line break shows how the field handles details of more than one line.
        type(fx, "detailsField", QString::fromUtf8("بضاعة شهر ديسمبر\nمع النقل"));
        type(fx, "amountField", "abc-12");
        shot(name + "-sheet-amount-not-a-number");
        type(fx, "amountField", "150");
        shot(name + "-sheet-debt");
        QTest::keyClick(&fx.view(), Qt::Key_Escape);
        QTest::qWait(400);
        click(fx, "addPayButton");
        QTest::qWait(400);
        shot(name + "-sheet-repayment");
        backend.reply(k.addPay, FakeBackend::Reply{.status = 502, .body = "<html>"});
        click(fx, "sheetButton");
        QTest::qWait(600);
        shot(name + "-sheet-add-failed");
        // The dialog has to go first: while one is open, Escape closes it and the sheet stays.
        clearDialogs();
        QTest::keyClick(&fx.view(), Qt::Key_Escape);
        QTest::qWait(400);

        // Ten thousand entries in all, hence the longer wait before the picture.
        backend.reply(k.read, ledgerReply(5000, 5000));
        Navigator::instance()->pop();
        Navigator::instance()->push(k.route, "5");
        QTest::qWait(1500);
        shot(name + "-long");
        backend.reply(k.read, FakeBackend::Reply{.status = 503, .body = "down"});
        Navigator::instance()->pop();
        Navigator::instance()->push(k.route, "5");
        shot(name + "-failed");
        backend.reply(k.read, ledgerReply(1, 1));
        // The answer is held back, so the page is caught while it is still loading.
        backend.hold(k.read);
        Navigator::instance()->pop();
        Navigator::instance()->push(k.route, "5");
        shot(name + "-loading");
        Navigator::instance()->clearAndPush(Route::Login);
        // Released only after the page has been left, then waited for until no request is in
        // flight, for ten seconds at most. A late answer would otherwise arrive in the middle of
        // the next ledger's pictures.
        backend.release(k.read);
        (void)QTest::qWaitFor([] { return backend::requestsInFlight() == 0; }, 10'000);
    }
}

// Every stage a user reaches, each brought up afresh with the control the keyboard reaches first
// ringed: the one the stage opens on (a sheet's first field, a dialog's button), else the first that
// Tab reaches. Run on the offscreen platform: its window is the active one, which keys need (under
// Xvfb without a window manager no window ever becomes active).
void focusShots(const QString& out, int w, int h) {
    // Read once before the loop, so that every stage begins with the same layout whatever the one
    // before it did.
    const Platform::Kind layout = Platform::current();
    const QString layoutName = layout == Platform::Kind::Windows ? "desktop" : "compact";
    screenReaderOn();
    for (const Stage& stage : allStages()) {
        beginStages(layout);
        // A new window for each stage, so focus and open sheets don't carry over.
        QuickFixture fx(w, h);
        Ui ui(fx);
        // A stage that can't be brought up is reported by name and skipped; the others are still
        // drawn.
        if (const auto opened = stage.open(fx, ui); !opened) {
            std::fprintf(stderr, "%s: %s\n", stage.name, opened.message());
            continue;
        }
        // No Tab is sent if the stage opens with its focus ringed. Otherwise it stops at the first
        // ring, and after eight tries the picture is taken without one.
        for (int i = 0; i < 8 && !ui.focusRingDrawn(); ++i)
            ui.key(Qt::Key_Tab);
        QString file = QString::fromUtf8(stage.name);
        // Each run of other characters becomes one hyphen, and one at the end is dropped: "Login:
        // empty (form)" turns into "Login-empty-form".
        file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
        file.remove(QRegularExpression("-$"));
        save(fx, QStringLiteral("%1/%2-focus-%3.png").arg(out, layoutName, file));
        clearDialogs();
    }
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    // Set before the application object exists and before any preference is touched, so that the
    // name and id written during the run land in the temporary folder and not in the user's
    // settings.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    // Resources linked in from a static library may be left out unless they are named. The macro
    // has to be used outside any namespace, as it is in main.
    Q_INIT_RESOURCE(test_support);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    int w = 1280, h = 720;
    // "390x844" sets both values. Text that doesn't match keeps 1280 by 720, and "800" alone
    // changes only the width.
    if (argc > 2)
        std::sscanf(argv[2], "%dx%d", &w, &h);
    if (argc > 3 && QByteArray(argv[3]) == "--focus") {
        // Returns before the backend and the window below are made, since each stage sets up its
        // own.
        focusShots(out, w, h);
        return 0;
    }
    const QString layout = Platform::current() == Platform::Kind::Windows ? "desktop" : "compact";

    // Before the first request: the account screens talk to this backend.
    FakeBackend backend;
    // Declared after the backend and so destroyed before it: the pages never outlive what answers
    // them.
    QuickFixture fx(w, h);
    fx.loadMain(Route::Login);
    // One plain picture of every route first, before any answer has been scripted here.
    for (int route = 0; route < Route::kCount; ++route) {
        Navigator::instance()->clearAndPush(Route::Name(route));
        save(fx,
             QStringLiteral("%1/%2-route-%3.png").arg(out, layout, Navigator::nameOf(Route::Name(route))));
    }
    Navigator::instance()->clearAndPush(Route::Login);
    // Each of the three ends on the login page, so the next starts from a known place and the
    // dialogs at the end are drawn over that page.
    accountScreens(fx, backend, out, layout);
    partyScreens(fx, backend, out, layout);
    ledgerScreens(fx, backend, out, layout);

    const struct {
        DialogKind kind;
        const char* name;
    } kinds[] = {{DialogKind::Success, "success"},
                 {DialogKind::Error, "error"},
                 {DialogKind::Warning, "warning"},
                 {DialogKind::Info, "info"}};
    for (const auto& k : kinds) {
        // Four kinds in two animations make eight pictures. Each is taken after the entrance, so a
        // pair should differ only in how the card arrived.
        for (const auto animation : {DialogAnimation::Scale, DialogAnimation::SlideFromBottom}) {
            // Only the warning is drawn as a question, with a title, a delete button and a cancel
            // button. The others get a single button.
            const bool question = k.kind == DialogKind::Warning;
            Dialogs::instance()->show(
                {.kind = k.kind,
                 .confirmText = QString::fromUtf8(question ? "حذف" : "حسنا"),
                 .title = QString::fromUtf8(question ? "هل انت متأكد من الحذف" : ""),
                 .content = DialogContent{.text = QString::fromUtf8("تم حفظ البيانات بنجاح"),
                                          .designSize = 20,
                                          .color = QColor(0x1B, 0x26, 0x2C)},
                 .animation = animation,
                 .confirmColor = QColor(0x1B, 0x26, 0x2C),
                 .showCancel = question,
                 .cancelText = QString::fromUtf8("الغاء")});
            save(fx, QStringLiteral("%1/%2-dialog-%3-%4.png")
                         .arg(out, layout, QLatin1String(k.name),
                              animation == DialogAnimation::Scale ? "scale" : "slide"));
            clearDialogs();
        }
    }
    return 0;
}
