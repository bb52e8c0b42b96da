import QtQuick
import QtQuick.Controls
import Ledgora

// A count card: its caption (20 units) above the count (24 units).
Rectangle {
    id: card
    property alias caption: captionLabel.text
    property alias count: countLabel.text
    property string countName

    radius: 12
    color: MyTheme.card
    border.color: MyTheme.teal
    implicitHeight: column.implicitHeight + 20

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 4
        CardLabel {
            id: captionLabel
            width: parent.width
            designSize: 20
        }
        CardLabel {
            id: countLabel
            objectName: card.countName
            width: parent.width
            designSize: 24
            font.bold: true
        }
    }
}
