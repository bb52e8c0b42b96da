import QtQuick
import QtQuick.Controls
import Ledgora

// The inline notice of a screen whose read failed: "تعذر الاتصال بالخادم" and, under it, the button
// "إعادة المحاولة" that reads again (`retried`; the screen says what reading again is). Tab reaches the
// button, Enter or Space presses it. The notice's `text` is what it says.
Column {
    id: notice
    property real designSize: 16
    property alias buttonName: retryButton.objectName
    readonly property string text: message.text

    signal retried

    spacing: 12

    ScaledLabel {
        id: message
        width: notice.width
        text: "تعذر الاتصال بالخادم"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        designSize: notice.designSize
    }
    FilledButton {
        id: retryButton
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "إعادة المحاولة"
        designSize: notice.designSize
        leftPadding: 20
        rightPadding: 20
        onClicked: notice.retried()
    }
}
