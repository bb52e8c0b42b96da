import QtQuick
import Ledgora

// A place for one banner: 320 x 50 logical pixels while the screen holds a banner that is not
// released, else empty and taking no space.
Item {
    id: slot
    property BannerAd banner: null
    readonly property bool holding: banner !== null && !banner.released

    objectName: "adSlot"
    visible: holding
    implicitWidth: holding ? 320 : 0
    implicitHeight: holding ? 50 : 0
    width: implicitWidth
    height: implicitHeight

    Loader {
        anchors.fill: parent
        active: slot.holding && slot.banner.view.toString() !== ""
        source: slot.holding ? slot.banner.view : ""
    }
}
