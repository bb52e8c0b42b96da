import QtQuick
import Ledgora

// The theme's focus ring: drawn around the control that holds it while `shown` (for a control, its
// `visualFocus`: the focus came from the keyboard), just outside its edges, or just inside them
// (`inside`) where a clipping list would cut an outer ring off. A white line runs inside the ring's
// colour, so that it stands out on every ground, the teal top bars included.
Rectangle {
    id: ring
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

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: 1
        border.color: MyTheme.white
    }
}
