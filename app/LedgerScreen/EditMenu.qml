import QtQuick
import QtQuick.Controls
import Ledgora

// The right-click menu of an input of the entry sheet: cut, copy, paste, select all.
MouseArea {
    id: area
    required property Item target
    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor
    onClicked: mouse => menu.popup()

    Menu {
        id: menu
        objectName: "editMenu"
        MenuItem {
            text: "Cut"
            enabled: area.target.selectedText !== ""
            onTriggered: area.target.cut()
        }
        MenuItem {
            text: "Copy"
            enabled: area.target.selectedText !== ""
            onTriggered: area.target.copy()
        }
        MenuItem {
            text: "Paste"
            enabled: area.target.canPaste
            onTriggered: area.target.paste()
        }
        MenuItem {
            text: "Select all"
            onTriggered: area.target.selectAll()
        }
    }
    ShadowFallback {
        part: menu.background
    }
}
