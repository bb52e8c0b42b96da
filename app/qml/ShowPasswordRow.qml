import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// A switch showing whether passwords are shown in clear, then its text, from the left edge. The
// switch carries the text as its name; Enter toggles it like Space.
Row {
    id: row
    property alias checked: toggle.checked
    property real designSize: 16
    readonly property string caption: "عرض كلمه السر"
    spacing: 6

    Switch {
        id: toggle
        // The switch shows no text of its own; its (empty) label is in the caption's font all the
        // same, so that it needs no font of its own at the screen's start.
        font: caption.font
        objectName: "showPasswordSwitch"
        Material.accent: MyTheme.blue
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.caption
        Keys.onReturnPressed: toggle.toggle()
        Keys.onEnterPressed: toggle.toggle()
        FocusRing {
            shown: toggle.visualFocus
            anchors.margins: 0
            controlRadius: height / 2
        }
    }
    ShadowFallback {
        part: toggle.indicator.handle
    }
    ScaledLabel {
        id: caption
        anchors.verticalCenter: parent.verticalCenter
        text: row.caption
        designSize: row.designSize
        Accessible.ignored: true
    }
}
