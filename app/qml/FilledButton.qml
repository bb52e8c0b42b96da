import QtQuick
import QtQuick.Controls
import Ledgora

// A filled button in the palette's teal with a pale label in Tajawal. Enter presses it like Space.
Button {
    id: button
    property real designSize: 18
    property color fill: MyTheme.teal
    topInset: 0
    bottomInset: 0
    implicitHeight: Math.max(44, label.implicitHeight + 16)
    Accessible.name: Spoken.plain(text)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        radius: 8
        color: button.down ? Qt.darker(button.fill, 1.2) : button.fill
    }
    contentItem: ScaledLabel {
        id: label
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        designSize: button.designSize
        // A label too long for the button shrinks to fit; others never need to.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideNone
        Accessible.ignored: true
    }
    FocusRing {
        shown: button.visualFocus
    }
}
