import QtQuick
import Ledgora

// Triggers once the window's size has settled, 300 ms after its last change, so that a window drag
// reads again once rather than on every frame.
Timer {
    id: settled
    interval: 300

    readonly property Connections watch: Connections {
        target: TextScale
        function onChanged() {
            settled.restart()
        }
    }
}
