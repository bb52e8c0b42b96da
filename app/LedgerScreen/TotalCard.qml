import QtQuick
import QtQuick.Controls
import Ledgora

// A card showing one total: its caption and the backend's figure.
Rectangle {
    id: card
    property alias text: label.text
    property real designSize: 18

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 16
    radius: 8
    color: MyTheme.navy
    border.color: MyTheme.teal
    border.width: 1

    CardLabel {
        id: label
        objectName: card.objectName + "Text"
        anchors.fill: parent
        anchors.margins: 4
        designSize: card.designSize
    }
}
