import QtQuick
import QtQuick.Templates as T
import Ledgora

// The focus of a popup (a sheet, drawer, menu or the dialog overlay): once it has opened, `first`
// (when given) takes the focus; as it starts closing, the control that had the focus when it opened
// has it again (before whatever the closing leads to, a dialog, say, takes it from there). Opened
// from the keyboard, both show their focus ring. Put one inside the popup:
//     PopupFocus { popup: sheet; first: nameField }
QtObject {
    id: giver
    required property T.Popup popup
    property Item first: null
    readonly property FocusMemory opener: FocusMemory {}

    readonly property Connections watch: Connections {
        target: giver.popup
        function onAboutToShow() {
            const window = giver.popup.parent ? giver.popup.parent.Window.window : null;
            const focused = window ? window.activeFocusItem : null;
            giver.opener.remember(focused, null);
            // Typing into an input counts as using the keyboard too.
            if (focused && focused.cursorPosition !== undefined)
                giver.opener.fromKeyboard = true;
        }
        function onOpened() {
            if (giver.first)
                giver.first.forceActiveFocus(giver.opener.fromKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
        }
        function onAboutToHide() {
            giver.opener.restore();
        }
    }
}
