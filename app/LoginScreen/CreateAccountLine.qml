import QtQuick
import QtQuick.Controls
import Ledgora

// "ليس لديك حساب ؟ " then " انشاء حساب الان" on one right-to-left line, shrunk to fit the width;
// only the second part reacts to a tap (with the hand pointer), to Enter or Space when Tab has
// reached it, and opens the registration with nothing under it.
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
        AbstractButton {
            id: link
            objectName: "createAccountLink"
            text: " انشاء حساب الان"
            implicitWidth: linkLabel.implicitWidth
            implicitHeight: linkLabel.implicitHeight
            focusPolicy: Qt.StrongFocus
            Accessible.name: Spoken.plain(text)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: Navigator.clearAndPush(Route.Register)
            contentItem: ScaledLabel {
                id: linkLabel
                text: link.text
                color: MyTheme.link
                designSize: 17
                font.bold: true
                Accessible.ignored: true
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            FocusRing {
                shown: link.visualFocus
                controlRadius: 4
            }
        }
    }
}
