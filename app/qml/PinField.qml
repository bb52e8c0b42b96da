import QtQuick
import Ledgora

// A code of four digits in four boxes, asking for a numeric keyboard. The boxes read left to right
// like the digits they show; a tap on any box puts the cursor into the code, and so does Tab. Screen
// readers name the code by `spokenName`; Enter in it says `accepted`.
Item {
    id: pin
    property alias text: input.text
    property alias input: input
    property int length: 4
    property string spokenName
    // Box size: shares of the window, as the code step asks.
    property real boxWidth: TextScale.width * 0.15
    property real boxHeight: TextScale.height * 0.07

    signal accepted

    implicitWidth: length * boxWidth + (length - 1) * 8
    implicitHeight: boxHeight

    TextInput {
        id: input
        objectName: "pinInput"
        // Drawn by the boxes: the input itself shows neither its text nor its cursor. It lies over
        // them, so screen readers find it where the code is shown.
        anchors.fill: parent
        color: "transparent"
        selectionColor: "transparent"
        selectedTextColor: "transparent"
        cursorDelegate: Item {}
        maximumLength: pin.length
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator {
            regularExpression: /[0-9]*/
        }
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: pin.spokenName
        onAccepted: pin.accepted()
    }

    Row {
        spacing: 8
        layoutDirection: Qt.LeftToRight
        Repeater {
            model: pin.length
            Rectangle {
                required property int index
                width: pin.boxWidth
                height: pin.boxHeight
                radius: 12
                color: MyTheme.pale
                border.width: 2
                border.color: input.activeFocus && (index === input.text.length
                                                    || (index === pin.length - 1 && input.text.length === pin.length))
                              ? MyTheme.blue : MyTheme.teal
                Text {
                    anchors.centerIn: parent
                    text: input.text.charAt(index)
                    color: MyTheme.navy
                    font.family: MyTheme.fontFamily
                    font.pixelSize: Math.max(1, 20 * TextScale.f)
                    font.bold: true
                    Accessible.ignored: true
                }
            }
        }
    }

    FocusRing {
        shown: input.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        onClicked: input.forceActiveFocus()
    }
}
