import QtQuick
import QtQuick.Controls
import Ledgora

// An add button of the totals bar: a card with the standard touch feedback holding its label, and on
// the compact layout the card of its total below the label. Always enabled.
TapCard {
    id: button
    property real designSize: 18
    // Compact layout: the total shown under the label (empty: none).
    property string total
    property string totalObjectName

    fill: MyTheme.teal
    padding: 8
    spokenName: text

    contentItem: Item {
        implicitWidth: Math.max(label.implicitWidth, totalCard.visible ? totalCard.implicitWidth : 0)
        implicitHeight: column.implicitHeight
        Column {
            id: column
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            CardLabel {
                id: label
                width: parent.width
                text: button.text
                designSize: button.designSize
            }
            TotalCard {
                id: totalCard
                objectName: button.totalObjectName
                visible: button.total !== ""
                width: parent.width
                text: button.total
                designSize: 14
            }
        }
    }
}
