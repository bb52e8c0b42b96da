import QtQuick

Rectangle {
    objectName: "fakeBannerView"
    color: "orange"
}
