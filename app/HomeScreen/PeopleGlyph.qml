import QtQuick
import Ledgora

// Two people, drawn here: the still picture of a party card.
Item {
    id: glyph
    Repeater {
        model: [{"x": 0.05, "tone": MyTheme.blue}, {"x": 0.40, "tone": MyTheme.pale}]
        Item {
            required property var modelData
            x: glyph.width * modelData.x
            width: glyph.width * 0.55
            height: glyph.height
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.1
                width: parent.width * 0.5
                height: width
                radius: width / 2
                color: modelData.tone
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.55
                width: parent.width * 0.9
                height: parent.height * 0.4
                radius: width / 3
                color: modelData.tone
            }
        }
    }
}
