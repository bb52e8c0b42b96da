import QtQuick
import QtQuick.Controls
import Ledgora

// A button of a top bar: a glyph on the bar's teal, named for screen readers by `spokenName`. Enter
// presses it like Space.
ToolButton {
    id: button
    property string spokenName
    palette.buttonText: MyTheme.pale
    focusPolicy: Qt.StrongFocus
    Accessible.name: spokenName
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing {
        shown: button.visualFocus
        anchors.margins: 2
        controlRadius: width / 2
    }
}
