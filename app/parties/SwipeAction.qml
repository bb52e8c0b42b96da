import QtQuick
import QtQuick.Controls
import Ledgora

// One action uncovered behind a sliding row: its icon (an ActionIcon kind) over its label on a
// filled ground. The row's SwipeDelegate delivers the taps (it filters the mouse over its actions);
// Enter or Space with the focus on it, and screen readers, press it too.
Rectangle {
    id: action
    property string text
    property string glyph
    property color fill

    signal triggered

    color: SwipeDelegate.pressed ? Qt.darker(fill, 1.2) : fill
    border.color: activeFocus ? MyTheme.pale : "transparent"
    border.width: 2
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: triggered()
    SwipeDelegate.onClicked: triggered()
    Keys.onReturnPressed: triggered()
    Keys.onEnterPressed: triggered()
    Keys.onSpacePressed: triggered()

    Column {
        anchors.centerIn: parent
        spacing: 2
        ActionIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            kind: action.glyph
            width: Math.max(16, 20 * TextScale.f)
            height: width
        }
        ScaledLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.text
            color: MyTheme.white
            designSize: 16
        }
    }
}
