import QtQuick
import QtQuick.Controls
import Ledgora

// Pull-to-refresh for a compact list: a drag that carries the list down past its top, wherever the
// drag started, announces a change (the screen reads its list again) and sends one more list read of
// its own; the indicator shows until that read completes.
Item {
    id: pull
    required property ListView view
    required property PartyListModel list
    required property PartyViewModel party
    // How far past the top the list must be pulled.
    property real threshold: 80
    property bool armed: true

    width: 0
    height: 0

    Connections {
        target: pull.enabled ? pull.view : null
        function onVerticalOvershootChanged() {
            if (pull.armed && pull.view.dragging && pull.view.verticalOvershoot < -pull.threshold) {
                pull.armed = false
                pull.party.announce()
                pull.list.refresh()
            }
        }
        function onDraggingChanged() {
            if (!pull.view.dragging)
                pull.armed = true
        }
    }

    BusyIndicator {
        objectName: "pullBusy"
        parent: pull.view
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        z: 5
        width: 40
        height: 40
        running: pull.list.refreshing
        visible: running
    }
}
