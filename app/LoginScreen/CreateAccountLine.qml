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

        Label {
            text: "ليس لديك حساب ؟ "
            color: MyTheme.pale
            font.family: MyTheme.fontFamily
            font.pixelSize: Math.max(1, 17 * TextScale.f)
        }
        Label {
            objectName: "createAccountLink"
            text: " انشاء حساب الان"
            color: "#7FC8F8"
            font.family: MyTheme.fontFamily
            font.pixelSize: Math.max(1, 17 * TextScale.f)
            font.bold: true
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: Navigator.clearAndPush("registerScreen")
            }
        }
    }
}
