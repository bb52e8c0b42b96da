import QtQuick
import QtQuick.Controls
import Ledgora

// Draws the open feedback dialogs over everything, newest on top. It is a popup of its own with the
// highest z, so it also covers sheets and drawers, which live in the window's popup layer.
Popup {
    id: overlay
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1000
    padding: 0
    modal: false
    dim: false
    focus: visible
    closePolicy: Popup.NoAutoClose
    background: null
    visible: Dialogs.count > 0
    enter: null
    exit: null

    // The control that had the focus before the first dialog opened has it again after the last one.
    PopupFocus {
        popup: overlay
    }

    Component.onCompleted: Dialogs.animatedClose = true
    Component.onDestruction: Dialogs.animatedClose = false

    contentItem: Item {
        objectName: "dialogOverlay"
        Repeater {
            model: Dialogs
            delegate: FeedbackDialog {
                width: overlay.width
                height: overlay.height
            }
        }
    }
}
