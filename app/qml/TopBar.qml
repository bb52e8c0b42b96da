import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// The theme's top bar, 56 high: the title centred in Tajawal, 30 px, pale on teal. A screen that can
// be left shows the drawn back arrow at the left end (`backArrow`) and says what it does in
// `onBackClicked`; the buttons given to the bar line up at its right end, and `middle` holds what
// fills the bar between the two instead of the title (a search field).
ToolBar {
    id: bar
    property alias title: titleLabel.text
    property bool backArrow: false
    // The arrow's name in the item tree.
    property string backName: "backButton"
    // The buttons at the right end.
    default property alias actions: actionRow.data
    property alias middle: middleSlot.data

    signal backClicked

    implicitHeight: 56
    background: Rectangle {
        color: MyTheme.topBarBackground
    }

    Label {
        id: titleLabel
        anchors.centerIn: parent
        objectName: "screenTitle"
        visible: text !== ""
        font.family: MyTheme.fontFamily
        font.pixelSize: MyTheme.topBarTitleSize
        color: MyTheme.topBarTitle
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4
        BackArrow {
            objectName: bar.backName
            visible: bar.backArrow
            onClicked: bar.backClicked()
        }
        Item {
            id: middleSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
