import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 1280
    height: 720
    visible: true
    title: "Bare window"

    Label {
        anchors.centerIn: parent
        text: "دفتر الديون"
        font.pixelSize: 24
    }
}
