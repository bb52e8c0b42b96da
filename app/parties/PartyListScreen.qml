import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// A list screen of one kind of party (the customer and supplier lists are this screen with their
// view model). Every build reads the list again; each row reads its own net debt. It owns the add
// sheet's texts and the two banners that its search page shows.
ScreenPage {
    id: root
    required property PartyViewModel party
    // The kind's search page (a PartySearchPage).
    required property Component searchPage
    // The ad units of the first and the second banner.
    required property string firstBannerUnit
    required property string secondBannerUnit

    readonly property bool desktop: Platform.desktopLayout
    readonly property var texts: party.texts
    property BannerAd firstBanner: null
    property BannerAd secondBanner: null
    property Item search: null

    objectName: "partyListScreen"

    // A build: the list is read again, then every row its net debt.
    function rebuild() {
        partyList.reload()
    }
    // Both banners, on every platform: the search page shows them.
    function loadAd() {
        firstBanner = BannerAds.load(firstBannerUnit, root)
        secondBanner = BannerAds.load(secondBannerUnit, root)
    }
    function openAddSheet() {
        party.add(root, addHost, nameHolder, phoneHolder, addressHolder)
    }
    // The edit sheet of a row here or on the search page, with its own texts; its dialogs open over
    // the page the row is on.
    function openEditSheet(partyId, name, phone, address) {
        const sheet = editSheet.createObject(root, {"initialName": name, "initialPhone": phone,
                                                    "initialAddress": address})
        party.edit(search ? search : root, sheet.host, sheet.name, sheet.phone, sheet.address, partyId)
    }
    function openSearch() {
        if (!search)
            search = searchPage.createObject(root, {"listScreen": root})
    }
    function closeSearch() {
        if (search) {
            search.destroy()
            search = null
        }
    }

    // Coming back from a party's ledger reads the list again, so each row shows the net debt the
    // backend computes after the entries just recorded or deleted.
    RoutesAbove {
        onCountChanged: {
            if (count === 0)
                root.rebuild()
        }
    }

    Component.onCompleted: {
        loadAd()
        rebuild()
    }

    PartyListModel {
        id: partyList
        objectName: "partyListModel"
        party: root.party
    }
    // The add sheet's texts live as long as the screen, so a dismissed sheet keeps them.
    TextHolder {
        id: nameHolder
    }
    TextHolder {
        id: phoneHolder
    }
    TextHolder {
        id: addressHolder
    }
    SheetHost {
        id: addHost
    }

    Connections {
        target: root.party
        function onChanged() {
            root.rebuild()
        }
    }
    ResizeSettled {
        onResized: root.rebuild()
    }
    // A banner that has loaded rebuilds the list; a failed one is released and stays away.
    Connections {
        target: root.firstBanner
        function onChanged() {
            if (root.firstBanner.loaded && !root.firstBanner.released)
                root.rebuild()
        }
    }
    Connections {
        target: root.secondBanner
        function onChanged() {
            if (root.secondBanner.loaded && !root.secondBanner.released)
                root.rebuild()
        }
    }

    header: TopBar {
        visible: root.search === null
        title: root.texts.title
        backArrow: true
        onBackClicked: Navigator.pop()
        BarButton {
            objectName: "searchButton"
            spokenName: "بحث"
            contentItem: SearchGlyph {
                color: MyTheme.pale
            }
            onClicked: root.openSearch()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.search === null

        PartyHeader {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            windowWidth: TextScale.width
            visible: root.desktop
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: root.desktop
            color: MyTheme.blue
        }
        PartyRows {
            id: rows
            Layout.fillWidth: true
            Layout.fillHeight: true
            party: root.party
            list: partyList
            desktop: root.desktop
            screen: root
            busyWhileLoading: !root.desktop || root.texts.desktopListBusyWhileLoading
            onEditRequested: (partyId, name, phone, address) => root.openEditSheet(partyId, name, phone, address)
        }
        // The compact list is pulled down past its top to read again.
        PullToRefresh {
            view: rows.view
            list: partyList
            party: root.party
            enabled: !root.desktop
        }

        // Desktop: "اضافه" at the right, "تحديث" at the left.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            visible: root.desktop
            layoutDirection: Qt.RightToLeft
            spacing: 8
            FilledButton {
                objectName: "addButton"
                Layout.fillWidth: true
                text: "اضافه"
                designSize: 20
                onClicked: root.openAddSheet()
            }
            FilledButton {
                objectName: "reloadButton"
                Layout.fillWidth: true
                text: "تحديث"
                designSize: 20
                onClicked: root.party.announce()
            }
        }
        FilledButton {
            objectName: "addButton"
            Layout.fillWidth: true
            Layout.margins: 8
            visible: !root.desktop
            text: root.texts.compactAdd
            designSize: root.texts.compactAddSize
            onClicked: root.openAddSheet()
        }
    }

    PartySheet {
        objectName: "addSheet"
        host: addHost
        name: nameHolder
        phone: phoneHolder
        address: addressHolder
        nameLabel: root.texts.nameLabel
        phoneLabel: root.texts.phoneLabel
        addressLabel: root.texts.addAddressLabel
        buttonText: root.texts.addButton
    }

    Component {
        id: editSheet
        PartySheet {
            id: sheet
            objectName: "editSheet"
            property string initialName
            property string initialPhone
            property string initialAddress
            // What the sheet shows is what it sends, also for a field left untouched.
            host: SheetHost {}
            name: TextHolder {
                text: sheet.initialName
            }
            phone: TextHolder {
                text: sheet.initialPhone
            }
            address: TextHolder {
                text: sheet.initialAddress
            }
            nameLabel: root.texts.nameLabel
            phoneLabel: root.texts.phoneLabel
            addressLabel: root.texts.editAddressLabel
            buttonText: root.texts.editButton
            onClosed: destroy()
        }
    }
}
