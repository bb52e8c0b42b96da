import QtQuick
import QtQuick.Controls
import Ledgora

// The outline of an input of the entry sheet, with its label set into the top border on the right.
Rectangle {
    id: box
    property string label
    property bool active: false

    color: "transparent"
    radius: 6
    border.width: active ? 2 : 1
    border.color: active ? MyTheme.teal : MyTheme.outline

    FocusRing {
        shown: box.active
        controlRadius: box.radius
    }

    // Above the ring, which passes behind it as the outline does.
    ScaledLabel {
        z: 101
        x: parent.width - width - 12
        y: -height / 2
        leftPadding: 4
        rightPadding: 4
        text: box.label
        color: box.active ? MyTheme.teal : MyTheme.outlineCaption
        designSize: 12
        background: Rectangle {
            color: MyTheme.pale
        }
    }
}
