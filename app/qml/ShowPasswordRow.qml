import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// A switch showing whether passwords are shown in clear, then its text, from the left edge.
Row {
    id: row
    property alias checked: toggle.checked
    property real designSize: 16
    spacing: 6

    Switch {
        id: toggle
        objectName: "showPasswordSwitch"
        Material.accent: MyTheme.blue
        anchors.verticalCenter: parent.verticalCenter
    }
    ShadowFallback {
        part: toggle.indicator.handle
    }
    ScaledLabel {
        anchors.verticalCenter: parent.verticalCenter
        text: "عرض كلمه السر"
        designSize: row.designSize
    }
}
