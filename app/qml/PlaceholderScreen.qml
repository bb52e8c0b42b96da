import QtQuick
import QtQuick.Controls
import Ledgora

// A routed screen whose content is not built yet: shows its route name.
ScreenPage {
    id: page
    header: TopBar {
        title: "Ledgora"
    }
    ScaledLabel {
        objectName: "placeholderLabel"
        anchors.centerIn: parent
        text: page.routeName
        designSize: 24
    }
}
