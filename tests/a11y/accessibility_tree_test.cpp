// What screen readers get: the accessibility tree Qt builds for every screen, sheet, drawer and
// dialog, in both layouts. Every control a user can reach or press has a role that says what it does
// and an Arabic name; no name carries the kashida (U+0640), which readers spell out.
#include "Stages.h"
#include "TestSession.h"

#include <QAccessible>
#include <QQuickItem>

#include <map>
#include <set>

namespace {

// Roles of the controls: what a reader announces a focusable or pressable node as.
const std::set<QAccessible::Role> kControlRoles = {
    QAccessible::Button,   QAccessible::CheckBox, QAccessible::EditableText,
    QAccessible::ListItem, QAccessible::MenuItem,
};

// A role and a name, which is what a reader announces. The ordering lets nodes live in a std::set,
// where two nodes alike in both become one, so the set tells that a node was met but not how
// often.
struct Node {
    QAccessible::Role role;
    QString name;
    bool operator<(const Node& o) const { return std::tie(role, name) < std::tie(o.role, o.name); }
};

std::string show(const Node& n) {
    return "role " + std::to_string(static_cast<int>(n.role)) + " \"" + n.name.toStdString() + "\"";
}

// True if the node offers a press or a toggle; toggle covers controls such as check boxes. A node
// without an action interface offers neither.
bool pressable(QAccessibleInterface* node) {
    auto* actions = node->actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction());
}

// Walks the shown part of the tree, checks each node, and collects the nodes met.
void walk(QAccessibleInterface* node, std::set<Node>& met) {
    // An invisible node ends the walk for its whole subtree, so hidden parts are neither checked
    // nor collected. The null test covers a query that found no interface.
    if (!node || node->state().invisible)
        return;
    const Node n{node->role(), node->text(QAccessible::Name)};
    met.insert(n);
    // Null for nodes that are not Quick items, such as the window itself; these can still count as
    // controls through pressable().
    const auto* item = qobject_cast<QQuickItem*>(node->object());
    const std::string where = show(n) + " (" + (item ? item->metaObject()->className() : "?") + " " +
                              (item ? item->objectName().toStdString() : std::string()) + ")";
    EXPECT_FALSE(n.name.contains(QChar(0x0640))) << where << ": a reader spells the kashida out";
    // A disabled control is passed over by Tab, so it counts as a control here only if it still
    // offers an action.
    const bool reachable = item && item->activeFocusOnTab() && item->isEnabled();
    if (reachable || pressable(node)) {
        // EXPECT, not ASSERT: a bad node is reported and the walk goes on, so one run can list
        // several.
        EXPECT_FALSE(n.name.trimmed().isEmpty()) << where << ": a control without a name";
        EXPECT_TRUE(kControlRoles.count(n.role)) << where << ": a control whose role says nothing it does";
    }
    // AlertMessage is the role the dialogs carry; its name is the question or message that is read
    // out.
    if (n.role == QAccessible::AlertMessage) {
        EXPECT_FALSE(n.name.trimmed().isEmpty()) << where << ": a dialog that announces nothing";
    }
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), met);
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Opens each stage in both layouts, walks the tree from the window down and compares the nodes met
// with `wanted`. A stage with no entry there, such as the suppliers list, still gets the checks
// made in walk(). The match is on role and full name, so a changed label must be changed here too;
// extra nodes are allowed.
TEST(ScreenReaders, EveryControlOfEveryScreenHasItsRoleAndAnArabicName) {
    using R = QAccessible::Role;
    // Nodes each stage must show, in both layouts unless the stage's name says otherwise.
    const std::map<std::string, std::vector<Node>> wanted = {
        {"login",
         {{R::EditableText, u("الايميل")},
          {R::EditableText, u("كلمة السر")},
          {R::CheckBox, u("عرض كلمه السر")},
          {R::Button, u("تسجيل الدخول")}}},
        {"login refused (dialog)",
         {{R::AlertMessage, u("الايميل او كلمه المرور خطأ")}, {R::Button, u("حسنا")}}},
        {"register",
         {{R::EditableText, u("الاسم")},
          {R::EditableText, u("اعد ادخال كلمة السر")},
          {R::Button, u("تسجيل")}}},
        {"reset, code step", {{R::EditableText, u("الرمز")}, {R::Button, u("تأكيد الرمز")}}},
        {"home",
         {{R::Button, u("القائمة")},
          {R::Button, u("العملاء")},
          {R::Button, u("الموردين")},
          {R::Button, u("تحديث")},
          {R::StaticText, u("عدد العملاء")},
          {R::StaticText, u("2")}}},
        {"home drawer", {{R::Button, u("تسجيل الخروج")}}},
        {"update offer (dialog)",
         {{R::AlertMessage, u("يوجد تحديث جديد هل تريد التحديث الان ..؟")},
          {R::Button, u("لا")},
          {R::Button, u("تحديث")}}},
        {"customers", {{R::Button, u("رجوع")}, {R::Button, u("بحث")}, {R::ListItem, u("سامي")}}},
        {"customer row actions", {{R::Button, u("حذف")}, {R::Button, u("تعديل")}}},
        {"customer row menu",
         {{R::MenuItem, u("اداره الديون")}, {R::MenuItem, u("تعديل")}, {R::MenuItem, u("حذف")}}},
        {"delete question (dialog)",
         {{R::AlertMessage, u("هل انت متأكد من الحذف")}, {R::Button, u("نعم")}, {R::Button, u("لا")}}},
        {"add sheet",
         {{R::EditableText, u("اسم العميل")},
          {R::EditableText, u("رقم العميل")},
          {R::EditableText, u("عنوان العميل")},
          {R::Button, u("اضافه العميل")}}},
        {"edit sheet", {{R::Button, u("تحديث بيانات العميل")}}},
        {"customer search", {{R::EditableText, u("بحث")}, {R::Button, u("مسح")}, {R::ListItem, u("ليلى")}}},
        {"ledger",
         {{R::Button, u("رجوع")},
          {R::Button, u("اضافه دين")},
          {R::Button, u("اضافه سداد")},
          {R::ListItem, u("سكر وشاي، ") + QChar(0x2066) + "150" + QChar(0x2069) + u(" جنيها")},
          {R::ListItem, u("نقدا، ") + QChar(0x2066) + "300" + QChar(0x2069) + u(" جنيها")}}},
        {"entry sheet",
         {{R::EditableText, u("تفاصيل")}, {R::EditableText, u("المبلغ")}, {R::Button, u("اضافه دين")}}},
    };
    screenReaderOn();
    for (const auto layout : {Platform::Kind::Windows, Platform::Kind::Other}) {
        for (const Stage& stage : allStages()) {
            SCOPED_TRACE(std::string(stage.name) +
                         (layout == Platform::Kind::Windows ? ", desktop" : ", compact"));
            beginStages(layout);
            QuickFixture fx(layout == Platform::Kind::Windows ? 1280 : 420,
                            layout == Platform::Kind::Windows ? 720 : 820);
            Ui ui(fx);
            // A stage that fails to open ends the whole test, so the stages after it are not
            // visited.
            ASSERT_TRUE(stage.open(fx, ui));
            std::set<Node> met;
            walk(QAccessible::queryAccessibleInterface(&fx.view()), met);
            if (const auto it = wanted.find(stage.name); it != wanted.end()) {
                for (const Node& n : it->second)
                    EXPECT_TRUE(met.count(n)) << "no " << show(n);
            }
            // Some stages end with a dialog open, and Dialogs is one shared instance, so it is
            // emptied before the next stage starts.
            clearDialogs();
        }
    }
}

// The totals of a ledger are read as text, in both layouts.
TEST(ScreenReaders, ALedgersTotalsAreReadAsText) {
    screenReaderOn();
    for (const auto layout : {Platform::Kind::Windows, Platform::Kind::Other}) {
        SCOPED_TRACE(layout == Platform::Kind::Windows ? "desktop" : "compact");
        beginStages(layout);
        // The window is 1280 wide in both layouts here, so the compact run differs by the platform
        // override alone, not by size.
        QuickFixture fx(1280, 720);
        Ui ui(fx);
        const auto ledger = std::find_if(allStages().begin(), allStages().end(),
                                         [](const Stage& s) { return std::string(s.name) == "ledger"; });
        ASSERT_TRUE(ledger->open(fx, ui));
        std::set<Node> met;
        walk(QAccessible::queryAccessibleInterface(&fx.view()), met);
        // The set sorts the texts, so reading order is lost; joined with a bar they can be
        // searched for a total inside a longer sentence.
        QStringList texts;
        for (const Node& n : met)
            if (n.role == QAccessible::StaticText)
                texts << n.name;
        const QString all = texts.join(u'|');
        // The totals of kLedger in Stages.cpp. U+2066 and U+2069 isolate a number left to right,
        // which keeps the minus of -170 in front of its digits in Arabic text; here they also stop
        // 130 from matching inside a longer number.
        for (const QString& total : {QChar(0x2066) + QStringLiteral("130") + QChar(0x2069),
                                     QChar(0x2066) + QStringLiteral("300") + QChar(0x2069),
                                     QChar(0x2066) + QStringLiteral("-170") + QChar(0x2069)})
            EXPECT_TRUE(all.contains(total))
                << total.toStdString() << " is not read; texts: " << all.toStdString();
    }
}
