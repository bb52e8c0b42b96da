// The edit menu of an input: its actions in their one order and words, each doing what it names to
// the input, and offered only when it can act.
#include "QuickFixture.h"
#include "Wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

// An input holding "abc" with its menu.
constexpr char kInput[] = R"(
import QtQuick
import QtQuick.Controls
import Ledgora
TextField {
    id: input
    objectName: "input"
    text: "abc"
    InputEditMenu {
        objectName: "menu"
        target: input
    }
}
)";

} // namespace

TEST(InputEditMenu, OffersEachActionInArabicInOneOrderAndDoesWhatItNames) {
    QuickFixture fx(400, 300);
    QQuickItem* input = fx.loadInline(kInput);
    ASSERT_NE(input, nullptr);
    QObject* menu = input->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    const auto entry = [&](int index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    };
    ASSERT_TRUE(waitUntil([&] { return entry(3) != nullptr; })) << "the menu has fewer than four entries";
    const auto text = [&](int index) { return QQmlProperty::read(entry(index), "text").toString(); };
    const auto enabled = [&](int index) { return QQmlProperty::read(entry(index), "enabled").toBool(); };
    const auto trigger = [&](int index) { QMetaObject::invokeMethod(entry(index), "triggered"); };
    const auto held = [&] { return QQmlProperty::read(input, "text").toString(); };
    EXPECT_EQ(QStringList({text(0), text(1), text(2), text(3)}),
              QStringList({QString::fromUtf8("نسخ"), QString::fromUtf8("قص"), QString::fromUtf8("لصق"),
                           QString::fromUtf8("تحديد الكل")}));
    enum { Copy, Cut, Paste, SelectAll };

    QGuiApplication::clipboard()->clear();
    // Nothing selected: copy and cut are not offered.
    EXPECT_TRUE(enabled(SelectAll));
    EXPECT_FALSE(enabled(Copy));
    EXPECT_FALSE(enabled(Cut));
    trigger(SelectAll);
    EXPECT_EQ(QQmlProperty::read(input, "selectedText").toString(), "abc");
    EXPECT_TRUE(enabled(Copy));
    EXPECT_TRUE(enabled(Cut));
    trigger(Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    trigger(Cut);
    EXPECT_EQ(held(), "");
    EXPECT_TRUE(enabled(Paste));
    trigger(Paste);
    EXPECT_EQ(held(), "abc");
}
