import QtQuick
import QtQuick.Controls
import Ledgora

// One party on a list or a search page: four cells (desktop) or a card of four labelled lines
// (compact), and the net debt this row reads itself. Dragged right it uncovers "حذف" and "تعديل"
// at its left end, dragged left "اداره الديون" at its right end; a tap on the row does nothing.
// With the keyboard (the list is one stop of Tab, Up and Down move between its rows): Enter, the
// Menu key, Shift+F10 or a right click open the row's menu of the same three actions, Delete asks
// whether to delete the party; Right opens the left actions, Left the right one, Escape closes them.
SwipeDelegate {
    id: row
    required property PartyViewModel party
    required property PartyListModel list
    required property int index
    required property string partyId
    required property string name
    required property string phone
    required property string address
    required property bool desktop
    // The screen the row is on: its sheets and dialogs open over it.
    required property Item screen
    // The window's width: the desktop cells are shares of it.
    property real windowWidth: width

    signal editRequested(string partyId, string name, string phone, string address)
    // The row's menu is wanted at (x, y) in the row.
    signal menuRequested(real x, real y)

    objectName: "partyRow"
    Accessible.name: Spoken.plain(name)
    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 0
    leftPadding: 0
    rightPadding: 0
    topPadding: desktop ? 10 : 12
    bottomPadding: desktop ? 10 : 12
    // The list is the Tab stop; its current row has the focus.
    focusPolicy: Qt.ClickFocus
    focus: ListView.isCurrentItem

    PartyTotals {
        id: totals
        party: row.party
        partyId: row.partyId
    }
    readonly property alias debtText: totals.text
    Component.onCompleted: totals.reload()
    Connections {
        target: row.list
        function onGenerationChanged() {
            // A row the reply removed lingers until the view deletes it: it reads nothing more.
            if (row.index >= 0)
                totals.reload()
        }
    }

    // The row's three actions, from its swipe or from its menu.
    function openLedger() {
        swipe.close()
        party.openLedger(partyId)
    }
    function edit() {
        swipe.close()
        editRequested(partyId, name, phone, address)
    }
    function remove() {
        swipe.close()
        party.deleteCust(screen, partyId)
    }

    Keys.onReturnPressed: menuRequested(width / 2, height / 2)
    Keys.onEnterPressed: menuRequested(width / 2, height / 2)
    Keys.onDeletePressed: remove()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            menuRequested(width / 2, height / 2)
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => {
            row.forceActiveFocus(Qt.MouseFocusReason)
            row.menuRequested(eventPoint.position.x, eventPoint.position.y)
        }
    }
    Keys.onRightPressed: swipe.open(SwipeDelegate.Left)
    Keys.onLeftPressed: swipe.open(SwipeDelegate.Right)
    Keys.onEscapePressed: event => {
        event.accepted = swipe.position !== 0
        swipe.close()
    }

    background: Rectangle {
        color: row.desktop ? MyTheme.navy : MyTheme.card
        // The thin divider under each row.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: row.desktop ? MyTheme.blue : MyTheme.teal
        }
    }

    FocusRing {
        shown: row.activeFocus
        inside: true
        controlRadius: 0
    }

    contentItem: Loader {
        sourceComponent: row.desktop ? cells : card
    }

    Component {
        id: cells
        Row {
            layoutDirection: Qt.RightToLeft
            Repeater {
                model: [
                    {"name": "nameCell", "text": row.name, "share": 0.28},
                    {"name": "phoneCell", "text": PhoneText.shown(row.phone), "share": 0.25},
                    {"name": "addressCell", "text": row.address, "share": 0.25},
                    {"name": "debtCell", "text": totals.text, "share": 0.20}
                ]
                ScaledLabel {
                    required property var modelData
                    objectName: modelData.name
                    width: row.windowWidth * modelData.share
                    text: modelData.text
                    // Aligned to its end, wrapping when long.
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    // A cell never draws into its neighbour; its text keeps off its edges, which
                    // would cut a glyph that reaches past them (the name's first letter at the
                    // window's right edge).
                    clip: true
                    leftPadding: 8
                    rightPadding: 8
                    designSize: 24
                }
            }
        }
    }

    Component {
        id: card
        Column {
            spacing: 4
            Repeater {
                model: [
                    {"name": "nameLine", "text": "الاسم : " + row.name},
                    {"name": "phoneLine", "text": "رقم الهاتف : " + PhoneText.shown(row.phone)},
                    {"name": "addressLine", "text": "العنوان : " + row.address},
                    {"name": "debtLine", "text": row.party.texts.debtLabel + totals.text}
                ]
                ScaledLabel {
                    required property var modelData
                    objectName: modelData.name
                    width: row.availableWidth - 24
                    x: 12
                    text: modelData.text
                    horizontalAlignment: Text.AlignRight
                    LayoutMirroring.enabled: false
                    wrapMode: Text.Wrap
                    designSize: 18
                }
            }
        }
    }

    // Uncovered by a drag to the right: from the left edge "حذف" then "تعديل", half the width.
    swipe.left: Row {
        height: row.height
        anchors.left: parent.left
        SwipeAction {
            objectName: "deleteAction"
            width: row.width / 4
            height: parent.height
            text: "حذف"
            glyph: "bin"
            fill: MyTheme.darkRed
            onTriggered: row.remove()
        }
        SwipeAction {
            objectName: "editAction"
            width: row.width / 4
            height: parent.height
            text: "تعديل"
            glyph: "pencil"
            fill: MyTheme.teal
            onTriggered: row.edit()
        }
    }

    // Uncovered by a drag to the left: "اداره الديون" over half the width at the right end.
    swipe.right: SwipeAction {
        objectName: "ledgerAction"
        width: row.width / 2
        height: row.height
        anchors.right: parent.right
        text: "اداره الديون"
        glyph: "coin"
        fill: MyTheme.blue
        onTriggered: row.openLedger()
    }
}
