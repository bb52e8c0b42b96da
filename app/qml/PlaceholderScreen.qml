import QtQuick
import QtQuick.Controls
import Ledgora

// A routed screen whose content is not built yet: shows its route name.
ScreenPage {
    id: page
    header: TopBar {
        title: "Ledgora"
    }
    Label {
        objectName: "placeholderLabel"
        anchors.centerIn: parent
        text: page.routeName
        color: MyTheme.pale
        font.family: MyTheme.fontFamily
        font.pixelSize: 24 * TextScale.f
    }
}
