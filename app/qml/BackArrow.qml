import QtQuick
import QtQuick.Controls
import Ledgora

// The back arrow of the top bar: an arrow pointing left, drawn so that it does not depend on a font
// having the glyph. What a press does is the bar's to say.
BarButton {
    implicitWidth: 48
    implicitHeight: 48
    spokenName: "رجوع"

    contentItem: Item {
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            height: 2.5
            radius: 1
            color: MyTheme.pale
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
                color: MyTheme.pale
                transformOrigin: Item.Left
                rotation: modelData
            }
        }
    }
}
