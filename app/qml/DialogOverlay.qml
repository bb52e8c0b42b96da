import QtQuick
import Ledgora

// Draws the open feedback dialogs over everything, newest on top.
Item {
    id: overlay
    visible: Dialogs.count > 0

    Component.onCompleted: Dialogs.animatedClose = true
    Component.onDestruction: Dialogs.animatedClose = false

    Repeater {
        model: Dialogs
        delegate: FeedbackDialog {
            width: overlay.width
            height: overlay.height
        }
    }
}
