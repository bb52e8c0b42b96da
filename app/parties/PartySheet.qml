import QtQuick
import QtQuick.Controls
import Ledgora

// The add or edit sheet: a panel rising from the bottom edge over the screen, its lower edge above
// the on-screen keyboard, with the name, phone and address fields and one button. It opens and closes
// as `host` says (the view model opens it and closes it when the operation is done with it), and
// closes on the back action or a tap outside. The fields edit the holders directly. Opened, the name
// field has the focus; Enter moves to the next field, and in the last one presses the button; closed,
// the control that opened it has the focus again. The button waits for a name that is not blank and
// says why (a tool tip under the pointer, and to screen readers).
Popup {
    id: sheet
    required property SheetHost host
    required property TextHolder name
    required property TextHolder phone
    required property TextHolder address
    property string nameLabel
    property string phoneLabel
    property string addressLabel
    property string buttonText
    property real buttonSize: 24

    objectName: "partySheet"
    parent: Overlay.overlay
    modal: true
    focus: true
    z: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    // Popup does not size itself to a column of several items.
    height: contentItem.implicitHeight + topPadding + bottomPadding
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    y: parent ? parent.height - height - keyboardHeight : 0
    padding: 16
    background: Rectangle {
        color: MyTheme.pale
        radius: 16
    }
    enter: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    PopupFocus {
        popup: sheet
        first: nameField.input
    }
    // Why the button waits; empty once the name will do.
    readonly property string nameWait: PartyRules.nameWait(nameField.text)
    function submit() {
        if (sendButton.enabled)
            sheet.host.send()
    }
    // The back action (Escape, Alt+Left, the mouse back button) closes the sheet first.
    BackClosable {
        popup: sheet
    }
    HostedSheet {
        popup: sheet
        host: sheet.host
    }

    contentItem: Column {
        // Tests and tools find the sheet by its name in the item tree.
        objectName: sheet.objectName
        spacing: 12
        PartyField {
            id: nameField
            objectName: "sheetName"
            width: parent.width
            label: sheet.nameLabel
            holder: sheet.name
            input.onAccepted: phoneField.input.forceActiveFocus(Qt.TabFocusReason)
        }
        PartyField {
            id: phoneField
            objectName: "sheetPhone"
            width: parent.width
            label: sheet.phoneLabel
            inputMethodHints: Qt.ImhDigitsOnly
            holder: sheet.phone
            input.onAccepted: addressField.input.forceActiveFocus(Qt.TabFocusReason)
        }
        PartyField {
            id: addressField
            objectName: "sheetAddress"
            width: parent.width
            label: sheet.addressLabel
            holder: sheet.address
            input.onAccepted: sheet.submit()
        }
        // A disabled button hears no pointer: its place does, for the tool tip.
        Item {
            width: parent.width
            height: sendButton.height
            HoverHandler {
                id: buttonHover
            }
            ToolTip {
                objectName: "sheetButtonWait"
                // Above the sheet, which stands above other popups.
                z: sheet.z + 1
                text: sheet.nameWait
                visible: sheet.nameWait !== "" && buttonHover.hovered
            }
            FilledButton {
                id: sendButton
                objectName: "sheetButton"
                width: parent.width
                text: sheet.buttonText
                designSize: sheet.buttonSize
                fill: MyTheme.navy
                Accessible.description: sheet.nameWait
                // Busy while the add it sent waits: a second press would store the party twice.
                enabled: !sheet.host.busy && sheet.nameWait === ""
                opacity: enabled ? 1 : 0.6
                onClicked: sheet.host.send()
                BusyIndicator {
                    objectName: "sheetBusy"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height - 8
                    width: height
                    running: sheet.host.busy
                    visible: running
                }
            }
        }
    }
}
