import QtQuick
import QtQuick.Controls
import Ledgora

// A filled button in the palette's teal with a pale label in Tajawal.
Button {
    id: button
    property real designSize: 18
    property color fill: MyTheme.teal
    topInset: 0
    bottomInset: 0
    implicitHeight: Math.max(44, label.implicitHeight + 16)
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
        // Labels the Parts ask to shrink to fit do so; others never need to.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideNone
    }
}
