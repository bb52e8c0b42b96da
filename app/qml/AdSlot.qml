import QtQuick
import Ledgora

// A place for one banner: 320 x 50 logical pixels while the screen holds a banner that is not
// released, else empty and taking no space. A slot that keeps its place (the search pages') stays a
// blank 320 x 50 where the platform has no advertising service at all.
Item {
    id: slot
    property BannerAd banner: null
    property bool keepsPlace: false
    readonly property bool holding: banner !== null && !banner.released
    readonly property bool blank: !holding && keepsPlace && !BannerAds.serviceExists()

    objectName: "adSlot"
    visible: holding || blank
    implicitWidth: visible ? 320 : 0
    implicitHeight: visible ? 50 : 0
    width: implicitWidth
    height: implicitHeight

    Loader {
        anchors.fill: parent
        active: slot.holding && slot.banner.view.toString() !== ""
        source: slot.holding ? slot.banner.view : ""
    }
}
