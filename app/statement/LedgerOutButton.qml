import QtQuick
import QtQuick.Controls
import Ledgora

// An icon button of the ledger's top bar (a BarButton: ringed when focused, pressed by Enter) that sends something out of the app (the statement, the
// reminder). Its label is its tooltip and its name for screen readers. While `blocked` names a
// reason, the button is disabled and its tooltip (and description) says why; the tooltip shows on
// hover (or Tab); a disabled button takes no hover itself, so the holder watches the hover.
Item {
    id: holder
    property alias glyph: icon.kind
    property string label
    property string blocked
    readonly property alias button: button
    signal clicked

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    HoverHandler {
        id: hover
    }

    BarButton {
        id: button
        objectName: holder.objectName + "Control"
        anchors.fill: parent
        implicitWidth: 48
        implicitHeight: 48
        enabled: holder.blocked === ""
        spokenName: holder.label
        Accessible.description: holder.blocked
        contentItem: LedgerOutGlyph {
            id: icon
            color: MyTheme.pale
            opacity: button.enabled ? 1 : 0.45
        }
        onClicked: holder.clicked()
    }

    ToolTip {
        objectName: holder.objectName + "Tip"
        visible: hover.hovered || button.visualFocus
        text: holder.blocked === "" ? holder.label : holder.label + ": " + holder.blocked
        delay: 300
    }
}
