import QtQuick
import QtQuick.Controls
import Ledgora

// The top bar's back arrow: closes the screen and returns to the one that opened it.
ToolButton {
    objectName: "backButton"
    implicitWidth: 48
    implicitHeight: 48
    Accessible.name: "رجوع"
    focusPolicy: Qt.StrongFocus
    onClicked: Navigator.pop()

    contentItem: Item {
        // An arrow pointing left, drawn so that it does not depend on a font having the glyph.
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            height: 2.5
            radius: 1
            color: MyTheme.topBarTitle
        }
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                x: 12
                y: parent.height / 2 - height / 2
                width: 12
                height: 2.5
                radius: 1
                color: MyTheme.topBarTitle
                transformOrigin: Item.Left
                rotation: modelData
            }
        }
    }
}
