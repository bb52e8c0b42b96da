import QtQuick
import QtQuick.Controls
import Ledgora

// One feedback dialog: picture, title line, content, buttons, over a 50% black veil. The newest one
// holds the focus on its confirm button: Enter or Space presses it, Tab moves between its buttons.
// Screen readers meet it as an alert named by its title line (or its content, when the title line is
// empty) and described by its content.
Item {
    id: dialog
    required property int dialogId
    required property var params
    required property bool closing
    required property int index

    objectName: "feedbackDialog"
    readonly property bool slides: params.animation === "slide"
    readonly property bool newest: index === Dialogs.count - 1 && !closing
    readonly property string spokenTitle: Spoken.plain(params.hasTitle ? params.title : "")
    readonly property string spokenContent: Spoken.plain(params.hasContent ? params.contentText ?? "" : "")
    // Entrance progress: fade is linear; the slide follows a back-ease-in-out curve.
    property real fade: 0
    property real travel: 0

    // A label size in design units follows the window; otherwise it is fixed pixels.
    function labelSize(style) {
        return style.designSize > 0 ? Math.max(1, style.designSize * TextScale.f) : style.pixelSize
    }

    Rectangle {
        objectName: "dialogVeil"
        anchors.fill: parent
        color: MyTheme.black
        opacity: 0.5 * dialog.fade
        MouseArea {
            anchors.fill: parent
            // A tap outside closes the dialog without running an action.
            onClicked: Dialogs.dismiss(dialog.dialogId)
        }
    }

    Rectangle {
        id: card
        objectName: "dialogCard"
        readonly property real padding: 20
        width: Math.max(0, Math.min(dialog.width, dialog.height) - 32)
        height: column.implicitHeight + padding
        anchors.centerIn: parent
        radius: 16
        color: MyTheme.white
        opacity: dialog.fade
        Accessible.role: Accessible.AlertMessage
        Accessible.name: dialog.spokenTitle !== "" ? dialog.spokenTitle : dialog.spokenContent
        Accessible.description: dialog.spokenTitle !== "" ? dialog.spokenContent : ""
        transform: [
            Scale {
                origin.x: card.width / 2
                origin.y: card.height / 2
                xScale: dialog.slides ? 1 : dialog.travel
                yScale: dialog.slides ? 1 : dialog.travel
            },
            Translate {
                y: dialog.slides ? (1 - dialog.travel) * 200 : 0
            }
        ]

        // Taps on the card itself do not reach the veil.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            width: card.width
            spacing: 8

            DialogPicture {
                width: card.width
                height: 150
                kind: dialog.params.kind
            }

            Label {
                id: title
                objectName: "dialogTitle"
                visible: dialog.params.hasTitle
                width: card.width - 2 * card.padding
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: dialog.params.title
                color: MyTheme.black
                font.pixelSize: MyTheme.titleLargeSize
                // An empty title still keeps its line.
                height: Math.max(implicitHeight, titleMetrics.height)
                FontMetrics {
                    id: titleMetrics
                    font: title.font
                }
            }

            ScaledLabel {
                objectName: "dialogContent"
                visible: dialog.params.hasContent
                width: card.width - 2 * card.padding
                anchors.horizontalCenter: parent.horizontalCenter
                wrapMode: Text.WordWrap
                text: dialog.params.contentText ?? ""
                color: dialog.params.contentColor ?? MyTheme.black
                designSize: dialog.params.contentSize ?? 16
                font.weight: dialog.params.contentWeight ?? Font.Normal
                horizontalAlignment: dialog.params.contentAlignment === "left" ? Text.AlignLeft
                                   : dialog.params.contentAlignment === "right" ? Text.AlignRight
                                   : Text.AlignHCenter
            }

            Item {
                id: buttonRow
                width: card.width - 2 * card.padding
                height: Math.max(confirmButton.implicitHeight, cancelButton.implicitHeight)
                anchors.horizontalCenter: parent.horizontalCenter

                // Left to right: cancel, then confirm. With cancel shown the two share the row
                // equally; alone, confirm keeps its natural width.
                AbstractButton {
                    id: cancelButton
                    objectName: "dialogCancel"
                    visible: dialog.params.showCancel
                    x: 0
                    width: buttonRow.width / 2 - 4
                    implicitHeight: 48
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: Spoken.plain(dialog.params.cancelText)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    KeyNavigation.tab: confirmButton
                    KeyNavigation.backtab: confirmButton
                    FocusRing {
                        shown: cancelButton.activeFocus
                    }
                    contentItem: Label {
                        Accessible.ignored: true
                        text: dialog.params.cancelText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: dialog.params.cancelStyle.color
                        font.pixelSize: dialog.labelSize(dialog.params.cancelStyle)
                        font.family: dialog.params.cancelStyle.family !== "" ? dialog.params.cancelStyle.family
                                                                        : Qt.application.font.family
                        font.weight: dialog.params.cancelStyle.weight
                    }
                    onClicked: Dialogs.cancel(dialog.dialogId)
                }


                Button {
                    id: confirmButton
                    objectName: "dialogConfirm"
                    readonly property real naturalWidth: confirmLabel.implicitWidth + 48
                    width: dialog.params.showCancel ? buttonRow.width / 2 - 4 : naturalWidth
                    x: dialog.params.showCancel ? buttonRow.width / 2 + 4 : (buttonRow.width - width) / 2
                    implicitHeight: 48
                    focusPolicy: Qt.StrongFocus
                    // The newest dialog's confirm button has the focus.
                    focus: dialog.newest
                    Accessible.name: Spoken.plain(dialog.params.confirmText)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    KeyNavigation.tab: cancelButton.visible ? cancelButton : confirmButton
                    KeyNavigation.backtab: cancelButton.visible ? cancelButton : confirmButton
                    FocusRing {
                        shown: confirmButton.activeFocus
                    }
                    background: Rectangle {
                        radius: 8
                        color: dialog.params.confirmColor
                    }
                    contentItem: Label {
                        id: confirmLabel
                        Accessible.ignored: true
                        text: dialog.params.confirmText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: dialog.params.confirmStyle.color
                        font.pixelSize: dialog.labelSize(dialog.params.confirmStyle)
                        font.family: dialog.params.confirmStyle.family !== "" ? dialog.params.confirmStyle.family
                                                                        : Qt.application.font.family
                        font.weight: dialog.params.confirmStyle.weight
                    }
                    onClicked: Dialogs.confirm(dialog.dialogId)
                }
            }
        }
    }

    ParallelAnimation {
        id: enter
        running: true
        NumberAnimation {
            target: dialog
            property: "fade"
            from: 0
            to: 1
            duration: 200
        }
        NumberAnimation {
            target: dialog
            property: "travel"
            from: 0
            to: 1
            duration: 200
            easing.type: dialog.slides ? Easing.InOutBack : Easing.OutQuad
        }
    }

    // The exit plays the entrance backwards, then the dialog leaves the stack.
    SequentialAnimation {
        id: leave
        ScriptAction {
            script: enter.stop()
        }
        ParallelAnimation {
            NumberAnimation {
                target: dialog
                property: "fade"
                to: 0
                duration: 200
            }
            NumberAnimation {
                target: dialog
                property: "travel"
                to: 0
                duration: 200
                easing.type: dialog.slides ? Easing.InOutBack : Easing.InQuad
            }
        }
        ScriptAction {
            script: Dialogs.remove(dialog.dialogId)
        }
    }

    onClosingChanged: if (closing) leave.start()
}
