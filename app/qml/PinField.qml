import QtQuick
import Ledgora

// A code of four digits in four boxes, asking for a numeric keyboard. The boxes read left to right
// like the digits they show; a tap on any box puts the cursor into the code.
Item {
    id: pin
    property alias text: input.text
    property int length: 4
    // Box size: shares of the window, as the code step asks.
    property real boxWidth: TextScale.width * 0.15
    property real boxHeight: TextScale.height * 0.07

    implicitWidth: length * boxWidth + (length - 1) * 8
    implicitHeight: boxHeight

    TextInput {
        id: input
        objectName: "pinInput"
        // Kept out of sight: the boxes draw what it holds.
        opacity: 0
        width: 1
        height: 1
        maximumLength: pin.length
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator {
            regularExpression: /[0-9]*/
        }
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
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: input.forceActiveFocus()
    }
}
