import QtQuick
import QtQuick.Controls
import Ledgora

// The rows of a list screen or search page: built lazily as they come into view, a progress
// indicator while the latest read is out (when `busy`), and one line when the read failed. The list
// is one stop of Tab; Up and Down move between its rows, and a row's menu opens here. The failure's
// notice reads the last list or search again.
Item {
    id: area
    required property PartyViewModel party
    required property PartyListModel list
    required property bool desktop
    required property Item screen
    // Shown instead of the rows while a read is out.
    property bool busyWhileLoading: true
    readonly property bool busy: list.state === ReadState.Loading && busyWhileLoading
    property alias view: listView

    signal editRequested(string partyId, string name, string phone, string address)

    clip: true

    ListView {
        id: listView
        objectName: "partyList"
        anchors.fill: parent
        visible: !area.busy
        model: area.list
        boundsBehavior: Flickable.DragAndOvershootBounds
        activeFocusOnTab: true
        keyNavigationEnabled: true
        // Reached by Tab, the list hands the focus to its current row, the first when none is.
        onActiveFocusChanged: {
            if (activeFocus && currentIndex < 0 && count > 0)
                currentIndex = 0
        }
        ScrollBar.vertical: ScrollBar {}
        delegate: PartyRow {
            id: partyRow
            party: area.party
            list: area.list
            desktop: area.desktop
            screen: area.screen
            windowWidth: TextScale.width
            onEditRequested: (partyId, name, phone, address) => area.editRequested(partyId, name, phone, address)
            onMenuRequested: (x, y) => rowMenu.openFor(partyRow, x, y)
        }
    }

    PartyRowMenu {
        id: rowMenu
    }

    BusyIndicator {
        objectName: "listBusy"
        anchors.centerIn: parent
        running: area.busy
        visible: running
        palette.dark: MyTheme.blue
    }

    FailedReadNotice {
        objectName: "listFailed"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: area.list.shown === ReadState.Failed && !area.busy
        designSize: 20
        onRetried: area.list.retry()
    }
}
