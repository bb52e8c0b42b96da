import QtQuick
import Ledgora

// The open feedback dialogs, newest on top, each over the whole overlay (DialogOverlay loads it while
// there is one).
Item {
    id: stack
    Repeater {
        model: Dialogs
        delegate: FeedbackDialog {
            width: stack.width
            height: stack.height
        }
    }
}
