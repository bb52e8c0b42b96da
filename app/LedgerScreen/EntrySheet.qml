import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledgora

// The entry sheet: rises from the bottom over the ledger screen, modal. Typed text is aligned right.
// The details ("تفاصيل") and the amount ("المبلغ") are the screen's holders, so their texts outlive
// the sheet; the button records the entry, once the amount is a number by the amount rule (a short
// hint under the field says why it waits). It opens and closes as `host` says; a tap outside or a drag
// down closes it without sending.
Drawer {
    id: sheet
    objectName: "entrySheet"
    required property SheetHost host
    required property TextHolder details
    required property TextHolder amount
    // Design units: the typed text and the button label.
    property real inputSize: 18
    property real buttonSize: 24
    readonly property bool debt: host.purpose === LedgerViewModel.Debt
    // The on-screen keyboard's height, when one is shown: the column is lifted above it.
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    // Why the record button waits; empty once the amount is a number.
    readonly property string amountHint: AmountRule.hint(amountField.text)

    // Enter in the amount field presses the button, and only when it may be pressed.
    function submit() {
        if (sendButton.enabled)
            sheet.host.send()
    }

    edge: Qt.BottomEdge
    modal: true
    // Opened by the add buttons only, not by a swipe up from the window's edge.
    dragMargin: 0
    width: parent ? parent.width : 0
    height: column.implicitHeight + topPadding + bottomPadding
    topPadding: 16
    bottomPadding: 16 + keyboardHeight
    leftPadding: 16
    rightPadding: 16
    background: Rectangle {
        color: MyTheme.pale
        radius: 12
        // Square bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    // The back action (Escape, Alt+Left, the mouse back button) closes the sheet first.
    BackClosable {
        popup: sheet
    }

    HostedSheet {
        popup: sheet
        host: sheet.host
    }
    // Opened, the details have the focus; closed, the add button that opened it has it again.
    PopupFocus {
        popup: sheet
        first: detailsField
    }

    contentItem: ColumnLayout {
        id: column
        spacing: 16

        // The details: a box 200 high; the text grows to 4 lines, then scrolls.
        OutlinedBox {
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            label: "تفاصيل"
            active: detailsField.activeFocus

            ScrollView {
                id: detailsScroll
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                anchors.topMargin: 14
                height: Math.min(detailsField.implicitHeight, detailsField.fourLines)
                TextArea {
                    id: detailsField
                    objectName: "detailsField"
                    readonly property real fourLines: 4 * fontMetrics.lineSpacing + topPadding + bottomPadding
                    Accessible.name: "تفاصيل"
                    HeldText {
                        input: detailsField
                        holder: sheet.details
                    }
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignRight
                    inputMethodHints: Qt.ImhMultiLine
                    color: MyTheme.navy
                    selectByMouse: true
                    persistentSelection: true
                    font.family: MyTheme.fontFamily
                    font.pixelSize: Math.max(1, sheet.inputSize * TextScale.f)
                    background: null
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: amountField
                    FontMetrics {
                        id: fontMetrics
                        font: detailsField.font
                    }
                    EditMenu {
                        target: detailsField
                    }
                }
            }
        }

        // The amount: one line, a numeric keyboard asked for, any text typed; the button waits for a
        // number.
        OutlinedBox {
            Layout.fillWidth: true
            Layout.preferredHeight: amountField.implicitHeight + 20
            label: "المبلغ"
            active: amountField.activeFocus

            TextField {
                id: amountField
                objectName: "amountField"
                anchors.fill: parent
                anchors.margins: 6
                anchors.topMargin: 10
                Accessible.name: "المبلغ"
                Accessible.description: sheet.amountHint
                HeldText {
                    input: amountField
                    holder: sheet.amount
                }
                horizontalAlignment: TextInput.AlignRight
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                color: MyTheme.navy
                selectByMouse: true
                persistentSelection: true
                font.family: MyTheme.fontFamily
                font.pixelSize: Math.max(1, sheet.inputSize * TextScale.f)
                background: null
                // While the button waits, Tab goes round to the details.
                KeyNavigation.tab: sendButton.enabled ? sendButton : detailsField
                KeyNavigation.backtab: detailsField
                onAccepted: sheet.submit()
                EditMenu {
                    target: amountField
                }
            }
        }
        ScaledLabel {
            objectName: "amountHint"
            Layout.fillWidth: true
            Layout.topMargin: -10
            visible: sheet.amountHint !== ""
            text: sheet.amountHint
            horizontalAlignment: Text.AlignRight
            color: MyTheme.darkRed
            designSize: 14
        }

        Button {
            id: sendButton
            objectName: "sheetButton"
            Layout.alignment: Qt.AlignHCenter
            text: sheet.debt ? "اضـافـه دين" : "اضـافـه سداد"
            Accessible.name: Spoken.plain(text)
            Accessible.description: sheet.amountHint
            enabled: sheet.amountHint === ""
            highlighted: true
            Material.accent: MyTheme.teal
            Material.elevation: 6
            KeyNavigation.backtab: amountField
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            FocusRing {
                shown: sendButton.visualFocus
            }
            ShadowFallback {
                part: sendButton.background
            }
            onClicked: sheet.host.send()
            contentItem: Row {
                spacing: 8
                // Shows that the entry is on its way; presses meanwhile send nothing.
                BusyIndicator {
                    objectName: "sheetBusy"
                    visible: sheet.host.busy
                    running: visible
                    width: busyLabel.implicitHeight
                    height: width
                    padding: 0
                    Material.accent: MyTheme.pale
                }
                ScaledLabel {
                    id: busyLabel
                    objectName: "sheetButtonLabel"
                    Accessible.ignored: true
                    text: sendButton.text
                    designSize: sheet.buttonSize
                    // Waiting, the label stays readable on the toolkit's pale disabled face.
                    color: sendButton.enabled ? MyTheme.pale : MyTheme.outlineCaption
                }
            }
        }
    }
}
