// The edit menu of an input: its actions in the order given, each doing what it names to the input,
// and offered only when it can act.
#include "QuickFixture.h"
#include "Wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

// An input holding "abc" with a menu whose actions come in an order of their own.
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
        actions: [["selectAll", "all"], ["copy", "c"], ["cut", "x"], ["paste", "p"]]
    }
}
)";

} // namespace

TEST(InputEditMenu, OffersEachActionInItsOrderAndDoesWhatItNames) {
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
    EXPECT_EQ(QStringList({text(0), text(1), text(2), text(3)}), QStringList({"all", "c", "x", "p"}));

    QGuiApplication::clipboard()->clear();
    // Nothing selected: copy and cut are not offered.
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(2));
    trigger(0);
    EXPECT_EQ(QQmlProperty::read(input, "selectedText").toString(), "abc");
    EXPECT_TRUE(enabled(1));
    EXPECT_TRUE(enabled(2));
    trigger(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    trigger(2);
    EXPECT_EQ(held(), "");
    EXPECT_TRUE(enabled(3));
    trigger(3);
    EXPECT_EQ(held(), "abc");
}
