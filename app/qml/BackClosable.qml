import QtQuick
import QtQuick.Templates as T
import Ledgora

// Makes a sheet, drawer or search page closable by the back action (Escape, Alt+Left, the mouse back
// button, Android's back key): while it is open, back closes it before popping the route; a feedback
// dialog over it still closes first. Put one inside the popup:
//     Drawer { id: sheet; BackClosable { popup: sheet } ... }
// The popup's own Escape handling is turned off, so that one press closes exactly one thing.
QtObject {
    id: closable
    required property T.Popup popup

    readonly property Connections watch: Connections {
        target: closable.popup
        function onAboutToShow() {
            Navigator.sheetOpened(closable.popup)
        }
        function onAboutToHide() {
            Navigator.sheetClosed(closable.popup)
        }
    }

    Component.onCompleted: popup.closePolicy = popup.closePolicy & ~T.Popup.CloseOnEscape
    Component.onDestruction: Navigator.sheetClosed(popup)
}
