import QtQuick
import QtQuick.Controls
import Ledgora

// The add or edit sheet: a panel rising from the bottom edge over the screen, its lower edge above
// the on-screen keyboard, with the name, phone and address fields and one button. The fields edit
// `form` directly. It closes when the form says the operation is done with it, on the back action,
// or on a tap outside. Opened, the name field has the focus; Enter moves to the next field, and in
// the last one presses the button; closed, the control that opened it has the focus again.
Popup {
    id: sheet
    required property PartyForm form
    property string nameLabel
    property string phoneLabel
    property string addressLabel
    property string buttonText
    property real buttonSize: 24

    signal submitted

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
    function submit() {
        if (sendButton.enabled)
            sheet.submitted()
    }
    // The back action (Escape, Alt+Left, the mouse back button) closes the sheet first.
    BackClosable {
        popup: sheet
    }

    // The fields show the form's texts; the form takes every change made in a field.
    function showForm() {
        if (nameField.text !== form.name)
            nameField.text = form.name
        if (phoneField.text !== form.phone)
            phoneField.text = form.phone
        if (addressField.text !== form.address)
            addressField.text = form.address
    }
    onAboutToShow: showForm()

    Connections {
        target: sheet.form
        function onCloseSheet() {
            sheet.close()
        }
        function onTextChanged() {
            sheet.showForm()
        }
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
            input.onTextChanged: sheet.form.name = input.text
            input.onAccepted: phoneField.input.forceActiveFocus(Qt.TabFocusReason)
        }
        PartyField {
            id: phoneField
            objectName: "sheetPhone"
            width: parent.width
            label: sheet.phoneLabel
            inputMethodHints: Qt.ImhDigitsOnly
            input.onTextChanged: sheet.form.phone = input.text
            input.onAccepted: addressField.input.forceActiveFocus(Qt.TabFocusReason)
        }
        PartyField {
            id: addressField
            objectName: "sheetAddress"
            width: parent.width
            label: sheet.addressLabel
            input.onTextChanged: sheet.form.address = input.text
            input.onAccepted: sheet.submit()
        }
        FilledButton {
            id: sendButton
            objectName: "sheetButton"
            width: parent.width
            text: sheet.buttonText
            designSize: sheet.buttonSize
            fill: MyTheme.navy
            // Busy while the add it sent waits: a second press would store the party twice.
            enabled: !sheet.form.busy
            opacity: sheet.form.busy ? 0.6 : 1
            onClicked: sheet.submitted()
            BusyIndicator {
                objectName: "sheetBusy"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height - 8
                width: height
                running: sheet.form.busy
                visible: running
            }
        }
    }
}
