import QtQuick
import Ledgora

// The icon at the start of an input: an at-sign or a padlock, drawn here so that no icon font is
// needed.
Item {
    id: icon
    property string kind: "at" // "at" or "password"
    property color color: MyTheme.teal
    implicitWidth: 24
    implicitHeight: 24

    Text {
        visible: icon.kind === "at"
        anchors.centerIn: parent
        text: "@"
        color: icon.color
        font.pixelSize: icon.height
        font.bold: true
    }

    Item {
        visible: icon.kind === "password"
        anchors.fill: parent
        // Shackle above the body.
        Rectangle {
            x: parent.width * 0.25
            y: parent.height * 0.05
            width: parent.width * 0.5
            height: parent.height * 0.55
            radius: width / 2
            color: "transparent"
            border.color: icon.color
            border.width: Math.max(2, parent.width / 10)
        }
        Rectangle {
            x: parent.width * 0.12
            y: parent.height * 0.42
            width: parent.width * 0.76
            height: parent.height * 0.54
            radius: 3
            color: icon.color
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.18
                height: parent.height * 0.4
                radius: width / 2
                color: MyTheme.pale
            }
        }
    }
}
