import QtQuick
import QtQuick.Controls
import Ledgora

// One ledger entry: its amount and its details. It slides toward the middle of the window to uncover
// its red delete action over half its width: a debt card (right column) to the right, a repayment card
// (left column) to the left. The card itself does nothing when tapped. From the keyboard (each column
// is one stop of Tab, Up and Down move between its cards, Left and Right to the other column): Delete
// deletes the entry as the uncovered action does, without asking more.
SwipeDelegate {
    id: card
    required property string entryId
    required property string amountText
    required property string detailsText
    property bool repayment: false
    property bool desktop: true
    signal deleteRequested()
    // Left or Right: the focus goes to the other column.
    signal crossRequested()

    objectName: repayment ? "repaymentCard" : "debtCard"
    padding: 0
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
    // Read as one line: the details, then the amount with its currency.
    Accessible.name: Spoken.plain(detailsText) + "، " + Spoken.plain(amountText)
    // The column is the Tab stop; its current card has the focus.
    focusPolicy: Qt.ClickFocus
    focus: ListView.isCurrentItem
    Keys.onDeletePressed: pressDelete()
    // The debts are on the right, the repayments on the left.
    Keys.onLeftPressed: event => {
        event.accepted = !repayment;
        if (!repayment)
            crossRequested();
    }
    Keys.onRightPressed: event => {
        event.accepted = repayment;
        if (repayment)
            crossRequested();
    }
    // Uncovered by a drag, the action is pressed by Enter or Space too; Escape covers it again.
    Keys.onReturnPressed: event => pressIfUncovered(event)
    Keys.onEnterPressed: event => pressIfUncovered(event)
    Keys.onSpacePressed: event => pressIfUncovered(event)
    Keys.onEscapePressed: event => {
        event.accepted = swipe.position !== 0;
        swipe.close();
    }

    function pressIfUncovered(event) {
        event.accepted = swipe.complete;
        if (swipe.complete)
            pressDelete();
    }

    // The action closes when the column scrolls.
    ListView.onReused: swipe.close()
    Connections {
        target: card.ListView.view
        function onContentYChanged() {
            if (card.swipe.position !== 0)
                card.swipe.close();
        }
    }

    background: Rectangle {
        color: MyTheme.navy
        // The light lines along the bottom and along the inner side: the columns' continuous divider.
        Rectangle {
            objectName: "bottomLine"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: MyTheme.pale
            opacity: 0.35
        }
        Rectangle {
            objectName: "innerLine"
            anchors.left: card.repayment ? undefined : parent.left
            anchors.right: card.repayment ? parent.right : undefined
            width: 1
            height: parent.height
            color: MyTheme.pale
            opacity: 0.35
        }
    }

    FocusRing {
        shown: card.activeFocus
        inside: true
        controlRadius: 0
    }

    contentItem: Item {
        implicitHeight: card.desktop ? cells.implicitHeight + 20 : lines.implicitHeight + 16

        // Desktop: the amount on the left, the details on the right, one line of two equal cells.
        Row {
            id: cells
            visible: card.desktop
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            EntryText {
                objectName: "amountText"
                width: parent.width / 2
                text: card.amountText
                designSize: 16
            }
            EntryText {
                objectName: "detailsText"
                width: parent.width / 2
                text: card.detailsText
                designSize: 16
            }
        }

        // Compact: the details above the amount.
        Column {
            id: lines
            visible: !card.desktop
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 2
            EntryText {
                objectName: "detailsText"
                width: parent.width
                text: card.detailsText
                designSize: 14
            }
            EntryText {
                objectName: "amountText"
                width: parent.width
                text: card.amountText
                designSize: 13
            }
        }
    }

    swipe.left: card.repayment ? null : deleteAction
    swipe.right: card.repayment ? deleteAction : null

    Component {
        id: deleteAction
        SwipeAction {
            objectName: "deleteAction"
            width: card.width / 2
            height: card.height
            anchors.left: card.repayment ? undefined : parent.left
            anchors.right: card.repayment ? parent.right : undefined
            text: "حذف"
            fill: MyTheme.red
            pressedFill: MyTheme.darkRed
            // The card presses it from its own keys (Delete, then Enter or Space).
            activeFocusOnTab: false
            onTriggered: card.pressDelete()
        }
    }

    function pressDelete() {
        swipe.close();
        deleteRequested();
    }
}
