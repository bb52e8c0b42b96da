/*
 * Drives a QML window with mouse and key events and reads back what it shows. Items are found by
 * object name through the fixture; item() and items() keep those that are visible and have a size,
 * and most other methods build on them. Steps that depend on animations or bindings wait for a
 * condition up to a timeout and return an AssertionResult whose message tells what was seen
 * instead. The checks of routes and open dialogs ask the process-wide Navigator and Dialogs, while
 * the colour checks compare a grabbed picture of the window with the expected colour.
 */
#include "Ui.h"

#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include "Theme/MyTheme.h"

#include <QAccessible>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlProperty>

#include <algorithm>
#include <cstdlib>

namespace {

QString quoted(const QStringList& list) {
    return QLatin1Char('[') + list.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Popups are QObjects but not visual items, so childItems() never lists them. This walks the
// visual tree and looks at the direct QObject children of each item on the way, depth first, until
// something is found.
void collectObjects(QQuickItem* item, const QString& name, QObject*& found) {
    if (found)
        return;
    if (auto* o = item->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        found = o;
        return;
    }
    for (auto* child : item->childItems())
        collectObjects(child, name, found);
}

} // namespace

QQuickItem* Ui::item(const QString& name) const {
    // value(0) gives null for an empty list, where front() would be undefined.
    return items(name).value(0);
}

QList<QQuickItem*> Ui::items(const QString& name) const {
    QList<QQuickItem*> shown;
    for (auto* i : fx_.findAll(name))
        if (i->isVisible() && i->width() > 0 && i->height() > 0)
            shown << i;
    return shown;
}

QObject* Ui::object(const QString& name) const {
    QObject* found = nullptr;
    collectObjects(fx_.view().contentItem(), name, found);
    return found;
}

testing::AssertionResult Ui::sizeSettled(int timeoutMs) {
    auto* stack = fx_.find(QStringLiteral("routeStack"));
    // A missing stack or page falls through as null, so a screen without the timer is reported as
    // such and not waited for.
    auto* page = stack ? QQmlProperty::read(stack, "currentItem").value<QQuickItem*>() : nullptr;
    auto* timer = page ? page->findChild<QObject*>(QStringLiteral("resizeSettled")) : nullptr;
    if (!timer)
        return testing::AssertionFailure() << "the screen on top watches no window size";
    const QSizeF window = fx_.view().size();
    const bool settled = waitUntil(
        [&] {
            // An idle timer is not enough: just after a resize it may not have started, and
            // readSize then still holds the former size, say 1280 x 720 against a window of 800 x
            // 600.
            return !QQmlProperty::read(timer, "running").toBool() &&
                   QQmlProperty::read(timer, "readSize").toSizeF() == window;
        },
        timeoutMs);
    if (settled)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the screen did not settle at " << window.width() << " x " << window.height();
}

QString Ui::text(const QString& name) const {
    auto* i = item(name);
    // The marker tells an item that is not shown from one that shows an empty text.
    return i ? QQmlProperty::read(i, "text").toString() : QStringLiteral("<none>");
}

QStringList Ui::texts(const QString& name) const {
    QStringList t;
    for (auto* i : items(name))
        t << QQmlProperty::read(i, "text").toString();
    return t;
}

testing::AssertionResult Ui::click(const QString& name, qreal yInside, int timeoutMs) {
    if (!waitUntil([&] { return has(name); }, timeoutMs))
        return testing::AssertionFailure() << "nothing named " << name.toStdString() << " is shown";
    // Looked up after the wait, since the item may not have existed before it.
    auto* i = item(name);
    // A negative yInside means the middle: an item 40 high is clicked at 20, while a yInside of 5
    // clicks 5 below its top.
    const qreal y = yInside >= 0 ? yInside : i->height() / 2;
    QTest::mouseClick(&fx_.view(), Qt::LeftButton, Qt::NoModifier,
                      i->mapToScene({i->width() / 2, y}).toPoint());
    return testing::AssertionSuccess();
}

testing::AssertionResult Ui::type(const QString& field, const QString& text) {
    if (!waitUntil([&] { return has(field); }))
        return testing::AssertionFailure() << "nothing named " << field.toStdString() << " is shown";
    // A field in a sheet: the sheet moves the focus to its first field once it has risen, so typing
    // starts only after that; on a slow machine the keys would otherwise go partly to another field.
    const auto opened = [&] {
        // Climbs the QObject parents, not the visual ones, to the nearest object with an "opened"
        // property and takes its answer. A field with no such ancestor counts as ready at once.
        for (QObject* o = item(field); o; o = o->parent())
            if (o->metaObject()->indexOfProperty("opened") >= 0)
                return o->property("opened").toBool();
        return true;
    };
    if (!waitUntil(opened))
        return testing::AssertionFailure()
               << "the sheet holding " << field.toStdString() << " did not finish opening";
    // A field that is a label with an input clicks into the input; a plain input 20 px below its top.
    auto* i = item(field);
    // An item without an "input" property reads as an invalid value, so the cast gives null and
    // the plain-input position below is used.
    auto* input = QQmlProperty::read(i, "input").value<QQuickItem*>();
    const QPointF at = input ? input->mapToScene({input->width() / 2, input->height() / 2})
                             : i->mapToScene({i->width() / 2, 20});
    QTest::mouseClick(&fx_.view(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    // Selects what the field held, so the typed text replaces it instead of being added to it.
    QTest::keyClick(&fx_.view(), Qt::Key_A, Qt::ControlModifier);
    keys(text);
    // The parameter hides the method of the same name, hence this->. Comparing the result catches
    // a field that refuses or rewrites some of the characters.
    if (!waitUntil([&] { return this->text(field) == text; }))
        return testing::AssertionFailure()
               << field.toStdString() << " holds \"" << this->text(field).toStdString()
               << "\" after typing \"" << text.toStdString() << "\"";
    return testing::AssertionSuccess();
}

// Assigns the property directly, without click, focus or key events, so handlers that react to a
// user's editing, such as textEdited, do not run. Use type() where those matter.
testing::AssertionResult Ui::setText(const QString& field, const QString& text) {
    auto* i = item(field);
    if (!i)
        return testing::AssertionFailure() << "no input named " << field.toStdString() << " is shown";
    QQmlProperty::write(i, "text", text);
    return testing::AssertionSuccess();
}

void Ui::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&fx_.view(), key, modifiers);
}

void Ui::keys(const QString& text) {
    for (const QChar c : text) {
        // Characters from 0x21 to 0x7E go through QTest as ordinary keys. Others, such as a space
        // (0x20) or an Arabic letter, have no key to map to here and travel as the text of a
        // hand-made event.
        if (c.unicode() > 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(&fx_.view(), c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent() delivers before it returns, so the events can live on the stack and the
        // characters keep their order.
        QGuiApplication::sendEvent(&fx_.view(), &press);
        QGuiApplication::sendEvent(&fx_.view(), &release);
    }
}

void Ui::drag(QQuickItem* item, int dx) {
    // Starts near the edge the drag moves away from, to leave room for it: on an item 400 wide, a
    // dx of -200 runs from 360 to 160.
    const QPoint from =
        item->mapToScene({dx > 0 ? item->width() * 0.1 : item->width() * 0.9, item->height() / 2}).toPoint();
    // Each step is stamped 10 ms after the one before, so the drag has a finger's pace.
    QTest::mousePress(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing keeps the integer steps exact at the end: for a dx of 90, step 1
    // gives 4 and step 20 gives 90, whereas 90 / 20 * 20 would stop at 80.
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(&fx_.view(), from + QPoint(dx * step / 20, 0), 10);
    QTest::mouseRelease(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0), 10);
}

testing::AssertionResult Ui::slideOpen(QQuickItem* item, int dx, int timeoutMs) {
    if (!item)
        return testing::AssertionFailure() << "nothing to slide";
    drag(item, dx);
    // Complete once the slide's transition has ended: only then does a press reach the action.
    const double open = dx > 0 ? 1.0 : -1.0;
    const auto opened = [&] {
        // The sign follows the drag, 1.0 for a slide to the right and -1.0 to the left, so an item
        // open on the other side does not pass.
        return QQmlProperty::read(item, "swipe.position").toDouble() == open &&
               QQmlProperty::read(item, "swipe.complete").toBool();
    };
    if (waitUntil(opened, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << item->objectName().toStdString() << " did not slide open, at "
                                       << QQmlProperty::read(item, "swipe.position").toDouble();
}

void Ui::rightClick(QQuickItem* item) {
    QTest::mouseClick(&fx_.view(), Qt::RightButton, Qt::NoModifier,
                      item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
}

void Ui::mouseButton(Qt::MouseButton button) {
    const QPoint middle(fx_.view().width() / 2, fx_.view().height() / 2);
    QTest::mouseClick(&fx_.view(), button, Qt::NoModifier, middle);
}

testing::AssertionResult Ui::textBecomes(const QString& name, const QString& expected, int timeoutMs) {
    if (waitUntil([&] { return text(name) == expected; }, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << name.toStdString() << " shows \"" << text(name).toStdString()
                                       << "\", not \"" << expected.toStdString() << "\"";
}

testing::AssertionResult Ui::popupSettles(const QString& name, bool open, int timeoutMs) {
    const auto settled = [&] {
        auto* popup = object(name);
        // Both properties are needed for the end of a transition. While closing, "opened" turns
        // false at the start and "visible" only when the exit has ended; while opening, "visible"
        // comes first and "opened" last. The popup must exist even when it is expected to be
        // closed.
        return popup && QQmlProperty::read(popup, "opened").toBool() == open &&
               QQmlProperty::read(popup, "visible").toBool() == open;
    };
    if (waitUntil(settled, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << name.toStdString() << " did not finish " << (open ? "opening" : "closing");
}

QStringList Ui::dialogTexts() const {
    QStringList texts;
    // Grouped by part, not by dialog: two open dialogs give both titles first, then both contents.
    for (const char* part : {"dialogTitle", "dialogContent"})
        for (auto* i : fx_.findAll(QString::fromLatin1(part)))
            if (i->isVisible())
                texts << QQmlProperty::read(i, "text").toString();
    // A part with an empty text is dropped, so the list holds what can be read on screen.
    texts.removeAll(QString());
    return texts;
}

namespace {
// Its entrance animation has ended and it is not on its way out.
bool entered(QQuickItem* dialog) {
    return !QQmlProperty::read(dialog, "closing").toBool() &&
           QQmlProperty::read(dialog, "fade").toDouble() == 1.0 &&
           QQmlProperty::read(dialog, "travel").toDouble() == 1.0;
}
} // namespace

testing::AssertionResult Ui::dialogsEntered(int timeoutMs) {
    const auto allEntered = [&] {
        const auto dialogs = fx_.findAll(QStringLiteral("feedbackDialog"));
        // all_of() is true for an empty list, so without the first test a window with no dialog
        // would pass at once.
        return !dialogs.isEmpty() && std::all_of(dialogs.begin(), dialogs.end(), entered);
    };
    if (waitUntil(allEntered, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no dialog finished its entrance";
}

testing::AssertionResult Ui::dialogShown(const QString& text, int timeoutMs) {
    const auto enteredWithText = [&] {
        // One matching dialog is enough here; unlike in dialogsEntered(), the others may still be
        // moving.
        for (auto* d : fx_.findAll(QStringLiteral("feedbackDialog"))) {
            const auto params = QQmlProperty::read(d, "params").toMap();
            if ((params.value("title").toString() == text ||
                 params.value("contentText").toString() == text) &&
                entered(d))
                return true;
        }
        return false;
    };
    if (waitUntil(enteredWithText, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no dialog showing \"" << text.toStdString()
                                       << "\"; shown: " << quoted(dialogTexts()).toStdString();
}

testing::AssertionResult Ui::confirmDialog(const QString& text, int timeoutMs) {
    // A failed wait is returned as it is, with its list of the texts on show, and nothing is
    // clicked.
    if (auto r = dialogShown(text, timeoutMs); !r)
        return r;
    // The newest dialog lies on top: press its button.
    const auto buttons = fx_.findAll(QStringLiteral("dialogConfirm"));
    if (buttons.isEmpty())
        return testing::AssertionFailure() << "the dialog has no confirm button";
    // findAll() keeps child order, and among siblings of equal z the later one is painted on top.
    auto* button = buttons.back();
    QTest::mouseClick(&fx_.view(), Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene({button->width() / 2, button->height() / 2}).toPoint());
    // This waits for the number of dialogs to reach zero, so another dialog left open makes the
    // call fail.
    return dialogsGone();
}

testing::AssertionResult routesBecome(const QStringList& expected, int timeoutMs) {
    // Compares the whole stack in order, not just the route on top.
    if (waitUntil([&] { return Navigator::instance()->routes() == expected; }, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "routes are " << quoted(Navigator::instance()->routes()).toStdString() << ", not "
           << quoted(expected).toStdString();
}

testing::AssertionResult dialogsGone(int timeoutMs) {
    if (waitUntil([] { return Dialogs::instance()->count() == 0; }, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Dialogs::instance()->count() << " dialog(s) still open";
}

void screenReaderOn() {
    // Makes QAccessible::isActive() true with no screen reader connected. The switch belongs to
    // the process, not to one window.
    QAccessible::setActive(true);
}

QString spokenName(QQuickItem* item) {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

QQuickItem* Ui::focused() const {
    return fx_.view().activeFocusItem();
}

QString Ui::focusedName() const {
    return spokenName(focused());
}

testing::AssertionResult Ui::tabTo(const QString& name, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (focused() && focusedName() == name)
            return testing::AssertionSuccess();
        key(Qt::Key_Tab);
    }
    return testing::AssertionFailure() << "Tab never reached " << name.toStdString();
}

testing::AssertionResult Ui::focusRingDrawn() const {
    QQuickItem* control = focused();
    if (!control)
        return testing::AssertionFailure() << "nothing has the focus";
    const QPointF centre = control->mapToScene({control->width() / 2, control->height() / 2});
    QQuickItem* ring = nullptr;
    QRectF ringRect;
    for (auto* r : items(QStringLiteral("focusRing"))) {
        // Rings can nest, so the smallest one around the control's centre is taken: between 300 x
        // 200 around a card and 100 x 40 around its button, the button's wins.
        const QRectF rect = r->mapRectToScene(QRectF(0, 0, r->width(), r->height()));
        if (rect.contains(centre) &&
            (!ring || rect.width() * rect.height() < ringRect.width() * ringRect.height())) {
            ring = r;
            ringRect = rect;
        }
    }
    if (!ring)
        return testing::AssertionFailure() << "no focus ring is shown around " << focusedName().toStdString();
    const QColor wanted = MyTheme::instance()->focusRing;
    const QImage shot = window().grabWindow();
    const qreal border = QQmlProperty::read(ring, "border.width").toReal();
    // The middle of the left border, at half height to stay clear of rounded corners. The picture
    // is in device pixels, so with a ring at x 10, a border of 2 and a ratio of 2, the column read
    // is (10 + 1) * 2 = 22.
    const QPoint at =
        (QPointF(ringRect.left() + border / 2, ringRect.center().y()) * window().devicePixelRatio())
            .toPoint();
    // pixelColor() gives an invalid colour outside the picture, so the position is tested first.
    if (!shot.rect().contains(at))
        return testing::AssertionFailure()
               << "the ring around " << focusedName().toStdString() << " lies outside the window";
    const QColor seen = shot.pixelColor(at);
    // A channel may differ by up to 8: 120 against 128 passes, 119 does not. drawnAt() allows 2.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    if (near(seen.red(), wanted.red()) && near(seen.green(), wanted.green()) &&
        near(seen.blue(), wanted.blue()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the ring around " << focusedName().toStdString() << " is drawn " << seen.name().toStdString()
           << ", not " << wanted.name().toStdString();
}

testing::AssertionResult Ui::drawnAt(QQuickItem* item, QPointF inside) const {
    if (!item)
        return testing::AssertionFailure() << "no item to look at";
    // A negative x stands for the item's centre, whatever y holds.
    if (inside.x() < 0)
        inside = QPointF(item->width() / 2, item->height() / 2);
    // The item's own "color" is what the screen is expected to show, so this suits an opaque item
    // with nothing painted over the chosen point.
    const QColor wanted = QQmlProperty::read(item, "color").value<QColor>();
    const QImage shot = window().grabWindow();
    const QPoint at = (item->mapToScene(inside) * window().devicePixelRatio()).toPoint();
    if (!shot.rect().contains(at))
        return testing::AssertionFailure() << "the point lies outside the window";
    const QColor seen = shot.pixelColor(at);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    if (near(seen.red(), wanted.red()) && near(seen.green(), wanted.green()) &&
        near(seen.blue(), wanted.blue()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "drawn " << seen.name().toStdString() << " where "
                                       << wanted.name().toStdString() << " was to be";
}

// The ASSERT macros leave the function with a plain return, which is why it returns void and
// reports straight to the running test.
void expectEditMenuDrawn(Ui& ui, QQuickItem* input) {
    ASSERT_NE(input, nullptr);
    QObject* menu = input->findChild<QObject*>(QStringLiteral("editMenu"));
    ASSERT_NE(menu, nullptr) << "the input has no edit menu";
    const auto settled = [&](bool open) {
        // Waits in both directions, since opening and closing may each run a transition.
        return waitUntil([&] { return menu->property("opened").toBool() == open; });
    };
    ui.rightClick(input);
    ASSERT_TRUE(settled(true)) << "the edit menu did not open";
    // A menu without a background item arrives as null, which drawnAt() reports as a failure.
    EXPECT_TRUE(ui.drawnAt(menu->property("background").value<QQuickItem*>(), QPointF(4, 4)));
    // The menu is known here only as a QObject, so its QML method is called by name.
    QMetaObject::invokeMethod(menu, "close");
    ASSERT_TRUE(settled(false)) << "the edit menu did not close";
}
