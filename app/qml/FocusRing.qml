import QtQuick
import Ledgora

// The theme's focus ring: drawn around the control that holds it while `shown` (for a control, its
// `visualFocus`: the focus came from the keyboard), just outside its edges, or just inside them
// (`inside`) where a clipping list would cut an outer ring off.
Rectangle {
    objectName: "focusRing"
    property bool shown: false
    property bool inside: false
    property real controlRadius: 8

    anchors.fill: parent
    anchors.margins: inside ? 1 : -4
    radius: controlRadius + (inside ? 0 : 4)
    color: "transparent"
    border.width: 3
    border.color: MyTheme.focusRing
    visible: shown
    z: 100
}
