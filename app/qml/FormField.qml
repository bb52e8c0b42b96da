import QtQuick
import QtQuick.Controls
import Ledgora

// A filled input with its label inside and its icon at the start, laid out right to left: the icon
// and the label on the right, the typed text aligned to the end of the line (the left). A message
// under the field tells why the form did not pass. Tab reaches the input, which screen readers name
// by the label; Enter in it says `accepted` (the form moves on or submits).
Column {
    id: field
    property string label
    property string icon: "at"
    property bool masked: false
    // Font size of the typed text, in design units.
    property real designSize: 16
    property string errorText: ""
    property alias text: input.text
    property alias input: input
    property int inputMethodHints: Qt.ImhNone

    signal accepted

    spacing: 4

    Rectangle {
        id: box
        width: field.width
        height: caption.implicitHeight + input.implicitHeight + 18
        radius: 8
        color: MyTheme.pale

        FocusRing {
            shown: input.activeFocus
            controlRadius: box.radius
        }

        FieldIcon {
            id: fieldIcon
            kind: field.icon
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }

        ScaledLabel {
            id: caption
            anchors.top: parent.top
            anchors.topMargin: 6
            anchors.right: fieldIcon.left
            anchors.rightMargin: 10
            anchors.left: parent.left
            anchors.leftMargin: 12
            text: field.label
            horizontalAlignment: Text.AlignRight
            color: MyTheme.teal
            designSize: field.designSize * 0.75
            Accessible.ignored: true
        }

        // A tap anywhere in the fill puts the cursor into the input.
        MouseArea {
            anchors.fill: parent
            onClicked: input.forceActiveFocus()
        }

        TextInput {
            id: input
            anchors.top: caption.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: fieldIcon.left
            anchors.rightMargin: 10
            horizontalAlignment: TextInput.AlignLeft
            clip: true
            color: MyTheme.navy
            selectionColor: MyTheme.blue
            font.family: MyTheme.fontFamily
            font.pixelSize: Math.max(1, field.designSize * TextScale.f)
            echoMode: field.masked ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputMethodHints
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: field.label
            Accessible.description: field.errorText
            onAccepted: field.accepted()
        }
    }

    // Made only while there is something to say: an empty line would still be laid out, in a size
    // no other text of the form uses, at every form's start.
    Loader {
        active: field.errorText !== ""
        visible: active
        width: field.width
        sourceComponent: ScaledLabel {
            objectName: "fieldError"
            text: field.errorText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.WordWrap
            color: MyTheme.warning
            designSize: 13
        }
    }
}
