// The party lists, search, sheets and ledgers from the keyboard alone, in both layouts: Tab meets
// every control in reading order and rings it, a list or a ledger column is one stop whose rows the
// arrows walk, a row's menu offers what its swipe uncovers, Enter submits a sheet, and the focus comes
// back to the control that opened a sheet, a menu, a dialog or a ledger.
#include "Stages.h"
#include "TestSession.h"
#include "core/net/Backend.h"

#include <QQmlProperty>

#include <functional>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QString entry(const char* details, const char* amount) {
    return u(details) + u("، ") + QChar(0x2066) + QString::fromLatin1(amount) + QChar(0x2069) + u(" جنيها");
}

const Stage& stage(const char* name) {
    for (const Stage& s : allStages())
        if (std::string(s.name) == name)
            return s;
    throw std::logic_error(std::string("no stage ") + name);
}

std::string joined(const QStringList& names) {
    return names.join(" | ").toStdString();
}

// A window of the layout's size, at `stageName`.
struct At {
    At(Platform::Kind layout, const char* stageName)
        : fx(layout == Platform::Kind::Windows ? 1280 : 420, layout == Platform::Kind::Windows ? 720 : 820)
        , ui(fx) {
        beginStages(layout);
        opened = stage(stageName).open(fx, ui);
    }
    QuickFixture fx;
    Ui ui;
    testing::AssertionResult opened = testing::AssertionFailure();
};

const Platform::Kind kLayouts[] = {Platform::Kind::Windows, Platform::Kind::Other};

const char* layoutName(Platform::Kind layout) {
    return layout == Platform::Kind::Windows ? "desktop" : "compact";
}

// Waits until the open menu of a row has settled, shown or gone.
testing::AssertionResult menuSettles(Ui& ui, bool open) {
    return ui.popupSettles("partyRowMenu", open);
}

} // namespace

TEST(Keyboard, TabMeetsEveryControlOfTheListsSheetsAndLedgersInReadingOrder) {
    const struct {
        const char* stage;
        QStringList desktop;
        QStringList compact;
    } screens[] = {
        {"customers",
         {u("بحث"), u("رجوع"), u("سامي"), u("اضافه"), u("تحديث")},
         {u("بحث"), u("رجوع"), u("سامي"), u("اضافه عميل")}},
        {"suppliers",
         {u("بحث"), u("رجوع"), u("مخازن النور"), u("اضافه"), u("تحديث")},
         {u("بحث"), u("رجوع"), u("مخازن النور"), u("اضافه مورد")}},
        {"customer search", {u("بحث"), u("رجوع"), u("سامي"), u("مسح")}, {}},
        // The sheets open empty: their buttons wait (for a name, for an amount) and Tab passes them by.
        {"add sheet", {u("اسم العميل"), u("رقم العميل"), u("عنوان العميل")}, {}},
        {"edit sheet", {u("اسم العميل"), u("رقم العميل"), u("عنوان العميل"), u("تحديث بيانات العميل")}, {}},
        {"ledger",
         {u("كشف حساب"), u("تذكير"), u("رجوع"), entry("سكر وشاي", "150"), entry("نقدا", "300"),
          u("اضافه دين"), u("اضافه سداد")},
         {}},
        {"entry sheet", {u("تفاصيل"), u("المبلغ")}, {}},
    };
    screenReaderOn();
    for (const auto layout : kLayouts) {
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.stage) + ", " + layoutName(layout));
            At at(layout, s.stage);
            ASSERT_TRUE(at.opened);
            const QStringList& expected =
                layout == Platform::Kind::Windows || s.compact.isEmpty() ? s.desktop : s.compact;
            ASSERT_TRUE(at.ui.tabTo(expected.front()));
            for (const QString& name : expected) {
                EXPECT_EQ(at.ui.focusedName().toStdString(), name.toStdString());
                EXPECT_TRUE(at.ui.focusRingDrawn());
                at.ui.key(Qt::Key_Tab);
            }
            // Round again: the order is a cycle that visits nothing else.
            EXPECT_EQ(at.ui.focusedName().toStdString(), expected.front().toStdString());
            clearDialogs();
        }
    }
}

TEST(Keyboard, ARowsMenuOffersWhatItsSwipeUncoversAndDeleteAsks) {
    // The ways to open a row's menu.
    const struct {
        const char* name;
        std::function<void(Ui&)> open;
    } openers[] = {
        {"Enter", [](Ui& ui) { ui.key(Qt::Key_Return); }},
        {"Menu key", [](Ui& ui) { ui.key(Qt::Key_Menu); }},
        {"Shift+F10", [](Ui& ui) { ui.key(Qt::Key_F10, Qt::ShiftModifier); }},
        {"right click", [](Ui& ui) { ui.rightClick(ui.focused()); }},
    };
    screenReaderOn();
    for (const auto layout : kLayouts) {
        SCOPED_TRACE(layoutName(layout));
        At at(layout, "customers");
        ASSERT_TRUE(at.opened);
        Ui& ui = at.ui;
        ASSERT_TRUE(ui.tabTo(u("سامي")));
        // Down and Up walk the rows.
        ui.key(Qt::Key_Down);
        EXPECT_EQ(ui.focusedName().toStdString(), "ليلى");
        EXPECT_TRUE(ui.focusRingDrawn());
        ui.key(Qt::Key_Up);
        EXPECT_EQ(ui.focusedName().toStdString(), "سامي");

        for (const auto& o : openers) {
            SCOPED_TRACE(o.name);
            o.open(ui);
            ASSERT_TRUE(menuSettles(ui, true));
            EXPECT_EQ(joined({ui.text("menuLedger"), ui.text("menuEdit"), ui.text("menuDelete")}),
                      "اداره الديون | تعديل | حذف");
            ui.key(Qt::Key_Escape);
            ASSERT_TRUE(menuSettles(ui, false));
            EXPECT_EQ(ui.focusedName().toStdString(), "سامي") << "the row has the focus again";
        }
        EXPECT_EQ(Navigator::instance()->routes(), QStringList({"Home", "Clint"}))
            << "Escape closed only the menu";

        // "اداره الديون": the row's ledger; back from it, the row has the focus again.
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(menuSettles(ui, true));
        ui.key(Qt::Key_Return); // the first item has the focus
        ASSERT_TRUE(routesBecome({"Home", "Clint", "debt"}));
        EXPECT_EQ(Navigator::instance()->entries().back().argument, "42");
        ui.key(Qt::Key_Escape);
        ASSERT_TRUE(routesBecome({"Home", "Clint"}));
        EXPECT_EQ(ui.focusedName().toStdString(), "سامي");

        // "تعديل": the edit sheet with the row's values; closed, the row has the focus again.
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(menuSettles(ui, true));
        ui.key(Qt::Key_Down);
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(ui.popupSettles("editSheet", true));
        EXPECT_EQ(ui.focusedName().toStdString(), "اسم العميل");
        EXPECT_EQ(QQmlProperty::read(ui.focused(), "text").toString(), u("سامي"));
        ui.key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return ui.object("editSheet") == nullptr; }));
        EXPECT_EQ(ui.focusedName().toStdString(), "سامي");

        // "حذف" and the Delete key ask; "لا", reached by Tab, sends nothing and gives the row the focus.
        const std::function<void()> deletes[] = {
            [&] {
                ui.key(Qt::Key_Return);
                ASSERT_TRUE(menuSettles(ui, true));
                ui.key(Qt::Key_Down);
                ui.key(Qt::Key_Down);
                ui.key(Qt::Key_Return);
            },
            [&] { ui.key(Qt::Key_Delete); },
        };
        for (const auto& ask : deletes) {
            ask();
            ASSERT_TRUE(ui.dialogShown(u("هل انت متأكد من الحذف")));
            EXPECT_EQ(ui.focusedName().toStdString(), "نعم");
            ui.key(Qt::Key_Tab);
            EXPECT_EQ(ui.focusedName().toStdString(), "لا");
            ui.key(Qt::Key_Return);
            ASSERT_TRUE(dialogsGone());
            EXPECT_EQ(ui.focusedName().toStdString(), "سامي");
        }
        EXPECT_TRUE(requestsTo("/api/delet_cus").empty());
    }
}

TEST(Keyboard, EnterSubmitsThePartySheetAndTheFocusReturnsToItsButton) {
    screenReaderOn();
    for (const auto layout : kLayouts) {
        SCOPED_TRACE(layoutName(layout));
        At at(layout, "customers");
        ASSERT_TRUE(at.opened);
        Ui& ui = at.ui;
        const QString add = layout == Platform::Kind::Windows ? u("اضافه") : u("اضافه عميل");
        ASSERT_TRUE(ui.tabTo(add));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(ui.popupSettles("addSheet", true));
        EXPECT_EQ(ui.focusedName().toStdString(), "اسم العميل");
        EXPECT_TRUE(ui.focusRingDrawn());
        backendServer().reply("/api/addcust", R"({"stat":{"regestersuccess":true}})");
        for (const char* text : {"Hana", "0791", "Irbid"}) {
            ui.keys(QString::fromLatin1(text));
            ui.key(Qt::Key_Return);
        }
        ASSERT_TRUE(ui.dialogShown(u("تم اضافه العميل بنجاح")));
        ASSERT_EQ(requestsTo("/api/addcust").size(), 1u);
        const auto form = requestsTo("/api/addcust").front().form;
        EXPECT_EQ(form.at(0), (std::pair<std::string, std::string>("name", "Hana")));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(dialogsGone());
        EXPECT_EQ(ui.focusedName(), add);
        EXPECT_TRUE(ui.focusRingDrawn());
    }
}

TEST(Keyboard, TheLedgerFromTheKeyboard) {
    screenReaderOn();
    for (const auto layout : kLayouts) {
        SCOPED_TRACE(layoutName(layout));
        At at(layout, "ledger");
        ASSERT_TRUE(at.opened);
        Ui& ui = at.ui;
        // The columns: Up and Down within one, Left and Right across.
        ASSERT_TRUE(ui.tabTo(entry("سكر وشاي", "150")));
        ui.key(Qt::Key_Down);
        EXPECT_EQ(ui.focusedName(), entry("مرتجع", "-20"));
        ui.key(Qt::Key_Left);
        EXPECT_EQ(ui.focusedName(), entry("نقدا", "300"));
        EXPECT_TRUE(ui.focusRingDrawn());
        ui.key(Qt::Key_Right);
        EXPECT_EQ(ui.focusedName(), entry("مرتجع", "-20"));

        // Delete deletes the entry at once, as its uncovered action does: no question.
        backendServer().reply("/api/delet_cus_mon", "{}");
        ui.key(Qt::Key_Delete);
        ASSERT_TRUE(waitUntil([] { return requestsTo("/api/delet_cus_mon").size() == 1; }));
        EXPECT_EQ(requestsTo("/api/delet_cus_mon").front().form,
                  (FakeBackend::Pairs{{"id_m", "12"}, {"id_custmer", "42"}}));
        EXPECT_EQ(Dialogs::instance()->count(), 0);

        // "اضافه دين" opens the sheet on its details; Enter in the amount records the entry and the
        // closed sheet gives the focus back to the button.
        ASSERT_TRUE(ui.tabTo(u("اضافه دين")));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(ui.popupSettles("entrySheet", true));
        EXPECT_EQ(ui.focusedName().toStdString(), "تفاصيل");
        EXPECT_TRUE(ui.focusRingDrawn());
        ui.keys("tea");
        ui.key(Qt::Key_Tab);
        EXPECT_EQ(ui.focusedName().toStdString(), "المبلغ");
        backendServer().reply("/api/cust_mon", R"({"data":[],"stat":{"m":1}})");
        ui.keys("25");
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(ui.popupSettles("entrySheet", false));
        ASSERT_EQ(requestsTo("/api/cust_mon").size(), 1u);
        EXPECT_EQ(requestsTo("/api/cust_mon").front().form.at(0),
                  (std::pair<std::string, std::string>("detels", "tea")));
        EXPECT_EQ(ui.focusedName().toStdString(), "اضافه دين");
        EXPECT_TRUE(ui.focusRingDrawn());
    }
}
