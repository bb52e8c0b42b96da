import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// The theme's top bar: the title centred in Tajawal, pale on teal, at the theme's fixed 30 px or, when
// given `titleDesignSize`, in design units that scale with the window; 56 high, or the title's size
// and 24 more when that is higher, plus the `subtitle` line when there is one. A screen that can be left shows the drawn back arrow at the left
// end (`backArrow`) and says what it does in `onBackClicked`; the buttons given to the bar line up at
// its right end, and `middle` holds what fills the bar between the two instead of the title (a search
// field). Tab meets them in reading order, right to left: the buttons, the middle, the arrow.
ToolBar {
    id: bar
    property alias title: titleLabel.text
    // A second, smaller line under the title (whose ledger a ledger screen shows); none when empty.
    property alias subtitle: subtitleLabel.text
    // Zero: the theme's fixed title size.
    property real titleDesignSize: 0
    property bool backArrow: false
    // The arrow's name in the item tree.
    property string backName: "backButton"
    // The buttons at the right end.
    default property alias actions: actionRow.data
    property alias middle: middleSlot.data

    signal backClicked

    implicitHeight: Math.max(56, (titleDesignSize > 0 ? titleDesignSize * TextScale.f : MyTheme.topBarTitleSize) + 24
                                 + (subtitleLabel.visible ? subtitleLabel.implicitHeight : 0))
    background: Rectangle {
        color: MyTheme.teal
    }

    Column {
        anchors.centerIn: parent
        ScaledLabel {
            id: titleLabel
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "screenTitle"
            visible: text !== ""
            designSize: bar.titleDesignSize
            fixedPixelSize: bar.titleDesignSize > 0 ? 0 : MyTheme.topBarTitleSize
        }
        ScaledLabel {
            id: subtitleLabel
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "screenSubtitle"
            visible: text !== ""
            designSize: 16
            // Room is left for the buttons at both ends; a long name is cut in its middle.
            width: Math.min(implicitWidth, bar.width - 2 * 112)
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4
        layoutDirection: Qt.RightToLeft
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            id: middleSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        BackArrow {
            objectName: bar.backName
            visible: bar.backArrow
            onClicked: bar.backClicked()
        }
    }
}
