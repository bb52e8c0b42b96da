// The parties end to end: the real root QML on the reference server over HTTPS; from the home screen
// on, everything is done through the UI with the mouse and the keyboard, as a user would.
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "RegisterScreen/RegisterServise.h"
#include "Sync.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool waitLong(const std::function<bool()>& condition, int ms = 15000) {
    return QTest::qWaitFor(condition, ms);
}

class PartyUi {
public:
    explicit PartyUi(QuickFixture& fx)
        : fx_(fx)
        , shared_(fx) {}

    QList<QQuickItem*> all(const QString& name) const {
        QList<QQuickItem*> items;
        for (auto* i : fx_.findAll(name))
            if (i->isVisible() && i->width() > 0 && i->height() > 0)
                items << i;
        return items;
    }
    QQuickItem* item(const QString& name) const { return all(name).value(0); }

    bool click(const QString& name) {
        if (!waitLong([&] { return item(name) != nullptr; }, 10000))
            return false;
        QTest::mouseClick(&fx_.view(), Qt::LeftButton, Qt::NoModifier, centre(item(name)));
        return true;
    }
    // Types any text, Arabic included, key by key into the item with the focus.
    void keys(const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(&fx_.view(), &press);
            QGuiApplication::sendEvent(&fx_.view(), &release);
        }
    }
    // Clicks into a sheet field, selects what it holds and types over it.
    bool type(const QString& field, const QString& text) {
        if (!waitLong([&] { return item(field) != nullptr; }, 10000))
            return false;
        auto* input = QQmlProperty::read(item(field), "input").value<QQuickItem*>();
        QTest::mouseClick(&fx_.view(), Qt::LeftButton, Qt::NoModifier, centre(input));
        QTest::keyClick(&fx_.view(), Qt::Key_A, Qt::ControlModifier);
        keys(text);
        return true;
    }
    void key(Qt::Key key) { QTest::keyClick(&fx_.view(), key); }
    // True once the row has slid fully open to that side.
    bool slide(QQuickItem* row, int dx) {
        const QPoint from =
            row->mapToScene({dx > 0 ? row->width() * 0.1 : row->width() * 0.9, row->height() / 2}).toPoint();
        QTest::mousePress(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&fx_.view(), from + QPoint(dx * step / 20, 0), 10);
        QTest::mouseRelease(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0), 10);
        return waitLong(
            [&] { return QQmlProperty::read(row, "swipe.position").toDouble() == (dx > 0 ? 1.0 : -1.0); });
    }
    QStringList texts(const QString& name) const {
        QStringList t;
        for (auto* i : all(name))
            t << QQmlProperty::read(i, "text").toString();
        return t;
    }
    QStringList dialogTexts() const {
        QStringList t = texts("dialogTitle") + texts("dialogContent");
        t.removeAll(QString());
        return t;
    }
    // Waits for the dialog to have entered, presses its confirm button, waits until none is left.
    bool confirmDialog(const QString& text) { return static_cast<bool>(shared_.confirmDialog(text, 15000)); }

private:
    static QPoint centre(QQuickItem* i) { return i->mapToScene({i->width() / 2, i->height() / 2}).toPoint(); }
    QuickFixture& fx_;
    Ui shared_;
};

// The row of the party with that name, by the text of its name cell or line.
QQuickItem* rowOf(PartyUi& ui, const QString& name) {
    for (auto* row : ui.all("partyRow"))
        if (QQmlProperty::read(row, "name").toString() == name)
            return row;
    return nullptr;
}

QString debtOf(QQuickItem* row) {
    return row ? QQmlProperty::read(row, "debtText").toString() : QStringLiteral("<no row>");
}

// The whole walk for one kind in the layout the platform picks.
void walk(PartyUi& ui, const char* card, const char* route) {
    const QString name = QString::fromUtf8("سامي الخطيب");
    const QString other = QString::fromUtf8("ليلى");
    const QString zero = QChar(0x200E) + QStringLiteral("0") + QChar(0x200E);
    const bool customers = std::string(route) == "Clint";

    ASSERT_TRUE(ui.click(card));
    ASSERT_TRUE(waitLong([&] { return Navigator::instance()->current() == route; }));

    // Add a party with an Arabic name: it shows with net debt 0.
    ASSERT_TRUE(ui.click("addButton"));
    ASSERT_TRUE(ui.type("sheetName", name));
    ASSERT_TRUE(ui.type("sheetPhone", "+962791112233"));
    ASSERT_TRUE(ui.type("sheetAddress", QString::fromUtf8("عمان")));
    ASSERT_TRUE(ui.click("sheetButton"));
    ASSERT_TRUE(
        ui.confirmDialog(QString::fromUtf8(customers ? "تم اضافه العميل بنجاح" : "تم اضافه المورد بنجاح")));
    ASSERT_TRUE(waitLong([&] { return debtOf(rowOf(ui, name)) == zero; }))
        << debtOf(rowOf(ui, name)).toStdString();

    // A second party with the same phone is refused.
    ASSERT_TRUE(ui.click("addButton"));
    ASSERT_TRUE(ui.type("sheetName", other));
    ASSERT_TRUE(ui.type("sheetPhone", "+962791112233"));
    ASSERT_TRUE(ui.click("sheetButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("لا يمكن تكرار رقم الهاتف")));
    EXPECT_EQ(ui.all("partyRow").size(), 1);

    // Edit the first: a new address, the other fields sent as shown.
    ASSERT_TRUE(ui.slide(rowOf(ui, name), 600));
    ASSERT_TRUE(ui.click("editAction"));
    ASSERT_TRUE(ui.type("sheetAddress", QString::fromUtf8("إربد")));
    ASSERT_TRUE(ui.click("sheetButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("تم تعديل البينانات بنجاح")));
    ASSERT_TRUE(waitLong([&] {
        auto* row = rowOf(ui, name);
        return row && QQmlProperty::read(row, "address").toString() == QString::fromUtf8("إربد") &&
               QQmlProperty::read(row, "phone").toString() == "+962791112233";
    }));

    // Search: by a fragment of the name, by the phone, with a leading "+" too.
    ASSERT_TRUE(ui.click("searchButton"));
    ASSERT_TRUE(waitLong([&] { return ui.item("partySearchPage") != nullptr; }));
    for (const QString& query :
         {QString::fromUtf8("الخطيب"), QStringLiteral("962791112233"), QStringLiteral("+962791112233")}) {
        ASSERT_TRUE(ui.click("clearQuery"));
        ASSERT_TRUE(ui.click("queryField"));
        ui.keys(query);
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitLong([&] {
            return ui.item("resultsView") && ui.all("partyRow").size() == 1 && rowOf(ui, name);
        })) << query.toStdString();
    }

    // Delete it from the results: gone from the results and from the list underneath.
    ASSERT_TRUE(ui.slide(rowOf(ui, name), 600));
    ASSERT_TRUE(ui.click("deleteAction"));
    ASSERT_TRUE(ui.click("dialogConfirm"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("تم الحذف بنجاح")));
    ASSERT_TRUE(waitLong([&] { return ui.all("partyRow").empty(); }));
    ASSERT_TRUE(ui.click("searchBack"));
    ASSERT_TRUE(waitLong([&] { return ui.item("screenTitle") && ui.all("partyRow").empty(); }));

    // Home again by the back arrow.
    ASSERT_TRUE(ui.click("backButton"));
    ASSERT_TRUE(waitLong([] { return Navigator::instance()->routes() == QStringList{"Home"}; }));
}

void runWalk(Platform::Kind platform) {
    Platform::overrideForTests(platform);
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    // The account itself is not what this walk is about: registered directly.
    const RegisterRes account =
        runSync(RegisterServise::RegisterApi("parties.e2e@example.com", "Party Test", "secret-1"));
    ASSERT_TRUE(account.data && !account.data->empty() && account.data->front().id);
    Preferences::writeText("id", QString::number(*account.data->front().id));
    QuickFixture fx(1100, 760);
    fx.loadMain("Home");
    PartyUi ui(fx);
    walk(ui, "customersCard", "Clint");
    walk(ui, "suppliersCard", "Suppliers");
}

} // namespace

TEST(EndToEndParties, CompactLayout) {
    runWalk(Platform::Kind::Other);
}

TEST(EndToEndParties, DesktopLayout) {
    runWalk(Platform::Kind::Windows);
}

TEST(EndToEndParties, AnUnreachableBackendShowsTheInlineNotice) {
    Platform::overrideForTests(Platform::Kind::Windows);
    {
        ReferenceServer server(3);
        ASSERT_TRUE(server.ready());
    } // the server is gone; the client still points at its address
    Preferences::writeText("id", "1");
    QuickFixture fx(1100, 760);
    fx.loadMain("Clint");
    PartyUi ui(fx);
    ASSERT_TRUE(waitLong([&] { return ui.item("listFailed") != nullptr; }));
    EXPECT_EQ(ui.texts("listFailed"), QStringList{kUnreachable});
}
