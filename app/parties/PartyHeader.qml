import QtQuick
import QtQuick.Controls
import Ledgora

// The desktop column titles on a dark card, right to left, as shares of the window's width.
Rectangle {
    id: header
    property real windowWidth: width
    objectName: "partyHeader"
    color: MyTheme.card
    radius: 8
    implicitHeight: titles.implicitHeight + 16

    Row {
        id: titles
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        layoutDirection: Qt.RightToLeft
        Repeater {
            model: [
                {"text": "الاســم", "share": 0.30},
                {"text": "رقـم الـهـاتف", "share": 0.25},
                {"text": "الـعـنـوان", "share": 0.25},
                {"text": "الـديـن", "share": 0.20}
            ]
            ScaledLabel {
                required property var modelData
                objectName: "columnTitle"
                width: header.windowWidth * modelData.share
                text: modelData.text
                horizontalAlignment: Text.AlignHCenter
                designSize: 24
            }
        }
    }
}
