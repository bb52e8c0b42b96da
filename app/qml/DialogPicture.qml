import QtQuick

// The picture of a dialog kind: our own drawing, popping in when the dialog opens.
Item {
    id: picture
    property string kind: "info"
    implicitHeight: 150

    Image {
        id: image
        anchors.centerIn: parent
        width: 110
        height: 110
        sourceSize: Qt.size(220, 220)
        source: "qrc:/Ledgora/assets/dialogs/" + picture.kind + ".svg"
        scale: 0.6
        Component.onCompleted: pop.start()
        NumberAnimation on scale {
            id: pop
            running: false
            to: 1
            duration: 450
            easing.type: Easing.OutBack
        }
    }
}
