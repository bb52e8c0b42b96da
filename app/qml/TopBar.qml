import QtQuick
import QtQuick.Controls
import Ledgora

// The theme's top bar: centred title in Tajawal, 30 px, pale on teal.
ToolBar {
    property alias title: titleLabel.text
    background: Rectangle {
        color: MyTheme.topBarBackground
    }
    Label {
        id: titleLabel
        anchors.centerIn: parent
        font.family: MyTheme.fontFamily
        font.pixelSize: MyTheme.topBarTitleSize
        color: MyTheme.topBarTitle
    }
}
