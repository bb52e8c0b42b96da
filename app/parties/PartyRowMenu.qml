import QtQuick
import QtQuick.Controls
import Ledgora

// The menu of a party row, for the keyboard and the right mouse button: the three actions its swipe
// uncovers, with the same texts and effects, right to left. Closing, it gives the focus back to the
// row, and only then runs the chosen action (which may open a sheet or a dialog over the row).
Menu {
    id: menu
    objectName: "partyRowMenu"
    property Item row: null

    // Opens for `row` at (x, y) in the row.
    function openFor(target, x, y) {
        row = target
        popup(target, x, y)
    }
    function run(action) {
        const target = row
        close()
        if (target)
            target[action]()
    }

    PopupFocus {
        popup: menu
    }
    // Escape closes the menu, not the screen under it.
    BackClosable {
        popup: menu
    }

    // One action: Enter presses it as Space and a click do.
    component RowAction: MenuItem {
        property string rowAction
        Accessible.name: text
        LayoutMirroring.enabled: true
        onTriggered: menu.run(rowAction)
        Keys.onReturnPressed: menu.run(rowAction)
        Keys.onEnterPressed: menu.run(rowAction)
    }

    // Opened, the first action is the current one.
    onOpened: currentIndex = 0

    RowAction {
        objectName: "menuLedger"
        text: "اداره الديون"
        rowAction: "openLedger"
    }
    RowAction {
        objectName: "menuEdit"
        text: "تعديل"
        rowAction: "edit"
    }
    RowAction {
        objectName: "menuDelete"
        text: "حذف"
        rowAction: "remove"
    }

    readonly property ShadowFallback shadowFallback: ShadowFallback {
        part: menu.background
    }
}
