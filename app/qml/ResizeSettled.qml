import QtQuick
import Ledgora

// Says `resized` once the window's size has settled, 300 ms after its last change, so that a window
// drag reads again once rather than on every frame. Only a settled size other than the one the screen
// was read at counts: the size of the window the screen is built in (or the first one its window
// takes, when the screen is built before the window has one) is no resize.
Timer {
    id: settled
    objectName: "resizeSettled"
    interval: 300
    // The window size the screen's reads were last made for (empty: none yet).
    property size readSize: Qt.size(0, 0)
    readonly property bool hasSize: readSize.width > 0 && readSize.height > 0

    signal resized

    function windowSize() {
        return Qt.size(TextScale.width, TextScale.height)
    }

    Component.onCompleted: readSize = windowSize()
    onTriggered: {
        if (TextScale.width === readSize.width && TextScale.height === readSize.height)
            return
        readSize = windowSize()
        resized()
    }

    readonly property Connections watch: Connections {
        target: TextScale
        function onChanged() {
            if (!settled.hasSize)
                settled.readSize = settled.windowSize()
            else
                settled.restart()
        }
    }
}
