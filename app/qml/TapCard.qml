import QtQuick
import QtQuick.Controls
import Ledgora

// A filled card that reacts to a tap as a whole, with the standard touch feedback.
ItemDelegate {
    id: card
    property color fill: MyTheme.blue
    property real radius: 12
    padding: 12
    leftPadding: 12
    rightPadding: 12
    background: Rectangle {
        radius: card.radius
        color: card.down ? Qt.lighter(card.fill, 1.25) : card.fill
        Behavior on color {
            ColorAnimation {
                duration: 120
            }
        }
    }
}
