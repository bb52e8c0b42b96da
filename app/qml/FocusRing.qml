import QtQuick
import Ledgora

// The theme's focus ring: drawn around the control that holds it while `shown` (for a control, its
// `visualFocus`: the focus came from the keyboard), just outside its edges, or just inside them
// (`inside`) where a clipping list would cut an outer ring off. A white line runs inside the ring's
// colour, so that it stands out on every ground, the teal top bars included.
Item {
    id: ring
    property bool shown: false
    property bool inside: false
    property real controlRadius: 8
    readonly property real radius: controlRadius + (inside ? 0 : 4)

    anchors.fill: parent
    anchors.margins: inside ? 1 : -4
    visible: shown
    z: 100

    // Drawn from the first time it is shown, and kept: most controls never hold the keyboard's focus,
    // and every screen has many, so none of them makes its ring to open.
    property bool drawn: false
    onShownChanged: if (shown) drawn = true

    Loader {
        anchors.fill: parent
        active: ring.shown || ring.drawn
        sourceComponent: Rectangle {
            id: outline
            objectName: "focusRing"
            radius: ring.radius
            color: "transparent"
            border.width: 3
            border.color: MyTheme.focusRing

            Rectangle {
                anchors.fill: parent
                anchors.margins: outline.border.width
                radius: Math.max(0, outline.radius - outline.border.width)
                color: "transparent"
                border.width: 1
                border.color: MyTheme.white
            }
        }
    }
}
