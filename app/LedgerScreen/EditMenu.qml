import QtQuick
import QtQuick.Controls
import Ledgora

// The right-click menu of an input of the entry sheet (InputEditMenu).
MouseArea {
    id: area
    required property Item target
    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor
    onClicked: mouse => menu.popup()

    InputEditMenu {
        id: menu
        target: area.target
    }
}
