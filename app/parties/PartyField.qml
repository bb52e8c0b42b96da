import QtQuick
import QtQuick.Controls
import Ledgora

// One field of the add and edit sheets: its label above an outlined input (radius 12) holding right
// to left text at 20 units, aligned right with room on both sides as the ledger sheet's inputs, with
// copy, cut, paste and select all on a right click or a long press. The input shows and edits the
// text of `holder`.
Column {
    id: field
    property alias label: caption.text
    required property TextHolder holder
    property alias text: input.text
    property alias input: input
    property int inputMethodHints: Qt.ImhNone

    spacing: 4

    ScaledLabel {
        id: caption
        width: field.width
        horizontalAlignment: Text.AlignRight
        color: MyTheme.navy
        designSize: 16
        Accessible.ignored: true
    }
    TextField {
        id: input
        width: field.width
        Accessible.name: Spoken.plain(caption.text)
        horizontalAlignment: TextInput.AlignRight
        leftPadding: 12
        rightPadding: 12
        color: MyTheme.navy
        selectByMouse: true
        inputMethodHints: field.inputMethodHints
        font.family: MyTheme.fontFamily
        font.pixelSize: Math.max(1, 20 * TextScale.f)
        background: Rectangle {
            radius: 12
            color: MyTheme.white
            border.width: 1
            border.color: MyTheme.teal
        }
        FocusRing {
            shown: input.activeFocus
            controlRadius: 12
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: editMenu.popup()
        }
        TapHandler {
            acceptedDevices: PointerDevice.TouchScreen
            onLongPressed: editMenu.popup()
        }
        InputEditMenu {
            id: editMenu
            target: input
        }
        HeldText {
            input: input
            holder: field.holder
        }
    }
}
