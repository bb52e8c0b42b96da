import QtQuick
import Ledgora

// Counts the routes pushed above the screen that holds it: the stack's depth when the screen was built
// is the screen's own. `count` changes only when a route opens or closes above the screen.
QtObject {
    id: watch
    property int ownDepth: 0
    property int count: 0

    Component.onCompleted: ownDepth = Navigator.routes.length

    readonly property Connections stack: Connections {
        target: Navigator
        function onStackChanged() {
            const now = Math.max(0, Navigator.routes.length - watch.ownDepth)
            if (now !== watch.count)
                watch.count = now
        }
    }
}
