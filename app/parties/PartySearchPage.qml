import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// The search page of one kind of party, over its list screen (it fills the list screen, whose
// route stays the current one). Every change of the query, a submit, the field getting the focus
// again, the clear button, a change announcement and a window resize search again; the latest reply
// wins. The suggestions view shows the list screen's second banner under the rows, the results view
// (after a submit) its first banner. A submit hands the focus from the query field to the results,
// so taking the field again (a click, Tab) shows the suggestions again.
FocusScope {
    id: page
    required property PartyViewModel party
    required property Item listScreen
    readonly property bool desktop: Platform.desktopLayout
    property bool showingResults: false
    // Set once the page has taken the focus at its opening: later focus gains search again.
    property bool opened: false
    property alias query: queryField.text

    objectName: "partySearchPage"
    anchors.fill: parent
    focus: true
    Component.onCompleted: {
        if (current)
            Navigator.sheetOpened(page)
        queryField.forceActiveFocus()
        opened = true
        page.rebuild()
    }

    function rebuild() {
        results.search(queryField.text)
    }
    function close() {
        listScreen.closeSearch()
    }

    // The back action closes the page before it pops the list's route, while the list is the
    // current screen (a ledger opened from here is closed first).
    readonly property bool current: listScreen.StackView.status === StackView.Active
    onCurrentChanged: current ? Navigator.sheetOpened(page) : Navigator.sheetClosed(page)
    Component.onDestruction: Navigator.sheetClosed(page)

    PartyListModel {
        id: results
        objectName: "searchModel"
        party: page.party
    }
    Connections {
        target: page.party
        function onChanged() {
            page.rebuild()
        }
    }
    ResizeSettled {
        onResized: page.rebuild()
    }

    Rectangle {
        anchors.fill: parent
        color: MyTheme.navy
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            Layout.fillWidth: true
            backArrow: true
            backName: "searchBack"
            onBackClicked: page.close()
            middle: TextField {
                id: queryField
                objectName: "queryField"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "بحث"
                Accessible.name: "بحث"
                horizontalAlignment: TextInput.AlignRight
                color: MyTheme.pale
                placeholderTextColor: MyTheme.paleHint
                font.family: MyTheme.fontFamily
                font.pixelSize: Math.max(1, 20 * TextScale.f)
                selectByMouse: true
                FocusRing {
                    shown: queryField.activeFocus
                }
                onTextChanged: page.rebuild()
                onAccepted: {
                    page.showingResults = true
                    page.rebuild()
                    rows.view.forceActiveFocus()
                }
                // Only the user's coming back counts (a click, Tab), not the focus a closed dialog
                // or ledger hands back.
                onActiveFocusChanged: {
                    const byUser = focusReason === Qt.MouseFocusReason || focusReason === Qt.TabFocusReason
                                 || focusReason === Qt.BacktabFocusReason || focusReason === Qt.ShortcutFocusReason
                    if (activeFocus && page.opened && byUser) {
                        page.showingResults = false
                        page.rebuild()
                    }
                }
            }
            BarButton {
                objectName: "clearQuery"
                text: "✕"
                spokenName: "مسح"
                font.pixelSize: 20
                onClicked: {
                    page.showingResults = false
                    if (queryField.text === "")
                        page.rebuild()
                    else
                        queryField.clear() // the text change searches again
                }
            }
        }

        PartyHeader {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            windowWidth: TextScale.width
            visible: page.desktop
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: page.desktop
            color: MyTheme.blue
        }
        PartyRows {
            id: rows
            objectName: page.showingResults ? "resultsView" : "suggestionsView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            party: page.party
            list: results
            desktop: page.desktop
            screen: page
            busyWhileLoading: true
            onEditRequested: (partyId, name, phone, address) => page.listScreen.openEditSheet(partyId, name, phone, address)
        }
        AdSlot {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            banner: page.showingResults ? page.listScreen.firstBanner : page.listScreen.secondBanner
            keepsPlace: true
        }
    }
}
