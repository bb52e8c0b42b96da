#pragma once
// Drives the screens of a QuickFixture as a user would: finds what is shown, clicks it, types into it,
// presses keys, reads what it shows. Helpers that wait return an AssertionResult saying what did not
// come, so that a test writes ASSERT_TRUE(ui.click("loginButton")).
#include "QuickFixture.h"
#include "Wait.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

class Ui {
public:
    explicit Ui(QuickFixture& fx)
        : fx_(fx) {}
    QQuickView& window() const { return fx_.view(); }

    // The visible item of that name (a page on its way out may still hold a hidden one).
    QQuickItem* item(const QString& name) const;
    // Every visible item of that name, in the order of the item tree.
    QList<QQuickItem*> items(const QString& name) const;
    bool has(const QString& name) const { return item(name) != nullptr; }
    // A non-visual object of that name held by an item on screen (a drawer, a popup, a timer).
    QObject* object(const QString& name) const;
    // The shown item's "text", or "<none>" when no such item is shown.
    QString text(const QString& name) const;
    // The "text" of every visible item of that name.
    QStringList texts(const QString& name) const;

    // Waits until the item is shown, then clicks it at its centre (or `yInside` below its top).
    testing::AssertionResult click(const QString& name, qreal yInside = -1, int timeoutMs = 5000);
    // Clicks into an input (a field's `input` when it has one), once the sheet holding it has finished
    // opening, selects what it holds and types over it key by key.
    testing::AssertionResult type(const QString& field, const QString& text);
    // Writes an input's text directly, for scripts that cannot be typed key by key.
    testing::AssertionResult setText(const QString& field, const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types text key by key into whatever has the focus; a character without a key of its own (an
    // Arabic letter, say) comes as a key event carrying just that text.
    void keys(const QString& text);
    // Drags the item sideways by `dx` in small steps, as a finger or a mouse would, from near the
    // edge it moves away from.
    void drag(QQuickItem* item, int dx);
    // Drags a swipe row or card by `dx` and waits until it has slid fully open to that side and its
    // transition has ended.
    testing::AssertionResult slideOpen(QQuickItem* item, int dx, int timeoutMs = 5000);
    // Clicks the right mouse button at the item's centre (a context menu).
    void rightClick(QQuickItem* item);
    // Clicks a mouse button that is not the left one (the back button, say) in the window.
    void mouseButton(Qt::MouseButton button);

    // Keyboard and screen readers. The control that has the keyboard's focus (nullptr: none).
    QQuickItem* focused() const;
    // The name screen readers are given for the focused control ("<none>" when nothing has the focus).
    QString focusedName() const;
    // Presses Tab until the control of that spoken name has the focus.
    testing::AssertionResult tabTo(const QString& spokenName, int limit = 40);
    // The focused control shows the theme's focus ring: a shown ring surrounds its centre, and the
    // window as drawn has the ring's colour on the ring's left edge.
    testing::AssertionResult focusRingDrawn() const;

    // The window as drawn now shows the colour of `item`'s `color` property at `inside` (the item's
    // centre by default): the item is really drawn, not only laid out.
    testing::AssertionResult drawnAt(QQuickItem* item, QPointF inside = {-1, -1}) const;

    testing::AssertionResult textBecomes(const QString& name, const QString& expected, int timeoutMs = 5000);
    // A popup or drawer of that name has fully opened (or fully closed): its transition has ended.
    testing::AssertionResult popupSettles(const QString& name, bool open, int timeoutMs = 5000);

    // The screen on top has taken the window's present size as the one its reads were made for, and
    // no size change waits to settle: whatever the window's size did since the screen was built has
    // been acted on.
    testing::AssertionResult sizeSettled(int timeoutMs = 5000);

    // The texts of the dialogs on screen: their title lines and content blocks.
    QStringList dialogTexts() const;
    // A dialog showing `text` has fully entered (its entrance animation has ended).
    testing::AssertionResult dialogShown(const QString& text, int timeoutMs = 5000);
    // Every dialog on screen has finished its entrance, and at least one is shown.
    testing::AssertionResult dialogsEntered(int timeoutMs = 5000);
    // Waits for that dialog, presses its confirm button, and waits until no dialog is left.
    testing::AssertionResult confirmDialog(const QString& text, int timeoutMs = 5000);

private:
    QuickFixture& fx_;
};

// Turns Qt's accessibility on for the rest of the run, as a screen reader does: screens built from
// then on carry the roles and names screen readers get.
void screenReaderOn();
// The name screen readers are given for `item` (accessibility on).
QString spokenName(QQuickItem* item);

// The navigator's stack of route names becomes `expected`.
testing::AssertionResult routesBecome(const QStringList& expected, int timeoutMs = 5000);
// No feedback dialog is left (closing ones have finished their exit).
testing::AssertionResult dialogsGone(int timeoutMs = 5000);
// Right-clicks `input`, waits until its edit menu has opened, expects the menu's card to be drawn
// (not only laid out), and closes the menu again.
void expectEditMenuDrawn(Ui& ui, QQuickItem* input);
