import QtQuick
import QtQuick.Controls
import Ledgora

// "ليس لديك حساب ؟ " then " انشاء حساب الان" on one right-to-left line, shrunk to fit the width;
// only the second part reacts to a tap (with the hand pointer) and opens the registration with
// nothing under it.
Item {
    id: line
    implicitHeight: row.implicitHeight * row.scale

    Row {
        id: row
        anchors.centerIn: parent
        layoutDirection: Qt.RightToLeft
        scale: Math.min(1, line.width / Math.max(1, implicitWidth))

        ScaledLabel {
            text: "ليس لديك حساب ؟ "
            designSize: 17
        }
        ScaledLabel {
            objectName: "createAccountLink"
            text: " انشاء حساب الان"
            color: MyTheme.link
            designSize: 17
            font.bold: true
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: Navigator.clearAndPush(Route.Register)
            }
        }
    }
}
