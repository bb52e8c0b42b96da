import QtQuick
import QtQuick.Controls
import Ledgora

// A filled card that reacts to a tap as a whole, lighter while pressed. It is a button: Tab reaches
// it, Enter or Space presses it, and screen readers meet a button named by `spokenName`.
AbstractButton {
    id: card
    property color fill: MyTheme.blue
    property real radius: 12
    property string spokenName
    padding: 12
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    Accessible.name: Spoken.plain(spokenName)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        radius: card.radius
        color: card.down ? Qt.lighter(card.fill, 1.25) : card.fill
        Behavior on color {
            ColorAnimation {
                duration: 120
            }
        }
    }
    FocusRing {
        shown: card.visualFocus
        controlRadius: card.radius
    }
}
