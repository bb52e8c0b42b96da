import QtQuick
import QtQuick.Controls
import Ledgora

// One action uncovered behind a sliding row or card: its icon (an ActionIcon kind; none when empty)
// over its label on a filled ground, darker while pressed. The SwipeDelegate delivers the taps (it
// filters the mouse over its actions); Enter or Space with the focus on it, and screen readers, press
// it too. A delegate that presses its action from its own keys leaves it out of the Tab order.
Rectangle {
    id: action
    property string text
    property string glyph
    property color fill
    property color pressedFill: Qt.darker(fill, 1.2)

    signal triggered

    color: SwipeDelegate.pressed ? pressedFill : fill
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
            visible: action.glyph !== ""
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
