import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// The home screen: the user's name, the ways to the two lists with their counts, refresh, logout in
// the drawer on the right, the maker's logo. Every build reads the name and both counts again.
ScreenPage {
    id: screen
    objectName: "homeScreen"

    readonly property bool desktop: Platform.desktopLayout
    readonly property real windowWidth: TextScale.width
    readonly property real windowHeight: TextScale.height
    property BannerAd banner: null

    // A build: the name and both counts are read again.
    function rebuild() {
        LoginProvider.readName();
        customerCount.reload();
        supplierCount.reload();
    }

    // The banner, on Android only.
    function loadAd() {
        banner = BannerAds.load(AdHelper.homeUnit, screen);
    }

    Component.onCompleted: {
        rebuild();
        if (Platform.isAndroid)
            loadAd();
        UpdateProvider.check(screen);
    }

    PartyCountReader {
        id: customerCount
        party: Customer
    }
    PartyCountReader {
        id: supplierCount
        party: Suppliers
    }

    Connections {
        target: LoginProvider
        function onChanged() {
            screen.rebuild();
        }
    }
    ResizeSettled {
        onResized: screen.rebuild()
    }
    // Back on home from a list or a ledger: the counts are read again, so that parties added or
    // deleted there show at once.
    RoutesAbove {
        onCountChanged: {
            if (count === 0) {
                customerCount.reload();
                supplierCount.reload();
            }
        }
    }

    header: TopBar {
        title: "Ledgora"
        titleDesignSize: 24
        // The drawer is on the end side, the right with the left-to-right base direction.
        BarButton {
            objectName: "menuButton"
            text: "☰"
            font.pixelSize: 24
            spokenName: "القائمة"
            onClicked: drawer.open()
        }
    }

    Drawer {
        id: drawer
        objectName: "homeDrawer"
        // Mirroring does not flip a drawer's edge; it is set explicitly.
        edge: Qt.RightEdge
        width: Math.min(320, screen.width * 0.8)
        height: screen.height + (screen.header ? screen.header.height : 0)
        // Opened, it holds the focus on its log-out card; closed, the menu button has it again.
        focus: true
        background: Rectangle {
            color: MyTheme.pale
        }
        BackClosable {
            popup: drawer
        }
        PopupFocus {
            popup: drawer
            first: logoutCard
        }

        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            ScaledLabel {
                objectName: "drawerName"
                width: parent.width
                text: LoginProvider.name
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                color: MyTheme.navy
                designSize: 24
                font.bold: true
            }
            TapCard {
                id: logoutCard
                objectName: "logoutCard"
                width: parent.width
                fill: MyTheme.teal
                spokenName: logoutText.text
                contentItem: Item {
                    implicitHeight: logoutText.implicitHeight + 8
                    // Right to left: the text at the start (right), the icon at the other end.
                    ScaledLabel {
                        id: logoutText
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "تسجيل الخروج"
                        designSize: 18
                        Accessible.ignored: true
                    }
                    Label {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: "⎋"
                        Accessible.ignored: true
                        color: MyTheme.pale
                        font.pixelSize: Math.max(1, 22 * TextScale.f)
                    }
                }
                onClicked: {
                    drawer.close();
                    Session.logout();
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        ScaledLabel {
            objectName: "userName"
            Layout.fillWidth: true
            text: LoginProvider.name
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            designSize: 26
        }

        // The party cards, then the counts and refresh, placed by the layout in use.
        Column {
            Layout.fillWidth: true
            spacing: screen.desktop ? 16 : 12

            // Right to left: customers on the right. Desktop: customers, the app logo, suppliers,
            // spaced around (equal room on both sides of each). Compact: the two cards 12 apart,
            // centred.
            Row {
                id: partyCards
                width: parent.width
                layoutDirection: Qt.RightToLeft
                readonly property real cardsWidth: customersCard.width + suppliersCard.width
                                                   + (logo.visible ? logo.width : 0)
                readonly property real gap: screen.desktop ? Math.max(0, (width - cardsWidth) / 6) : 6
                readonly property real animationWidth: screen.windowWidth * (screen.desktop ? 0.15 : 0.3)
                spacing: 2 * gap
                rightPadding: screen.desktop ? gap : (width - cardsWidth - spacing) / 2
                PartyCard {
                    id: customersCard
                    objectName: "customersCard"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "الـعـمـلاء"
                    animation: WebPages.customersAnimation
                    animationWidth: partyCards.animationWidth
                    animationHeight: screen.windowHeight * 0.15
                    onClicked: Navigator.push(Route.Clint)
                }
                AssetPicture {
                    id: logo
                    objectName: "homeLogo"
                    visible: screen.desktop
                    anchors.verticalCenter: parent.verticalCenter
                    height: screen.windowHeight * 0.2
                    width: height
                    name: "logo2"
                }
                PartyCard {
                    id: suppliersCard
                    objectName: "suppliersCard"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "الـمـورديـن"
                    animation: WebPages.suppliersAnimation
                    animationWidth: partyCards.animationWidth
                    animationHeight: screen.windowHeight * 0.15
                    onClicked: Navigator.push(Route.Suppliers)
                }
            }

            // Right to left: customers on the right. Desktop: the two counts around refresh, spaced
            // evenly (equal gaps between and at both ends). Compact: the two counts side by side,
            // refresh over the full width under them.
            Item {
                id: countCards
                width: parent.width
                height: screen.desktop ? customerCountCard.height : refresh.y + refresh.height
                readonly property real cardWidth: screen.desktop ? Math.min(260, width / 4) : (width - 12) / 2
                readonly property real gap: screen.desktop ? (width - 3 * cardWidth) / 4 : 12
                CountCard {
                    id: customerCountCard
                    x: countCards.width - (screen.desktop ? countCards.gap : 0) - width
                    width: countCards.cardWidth
                    caption: "عدد العملاء"
                    count: customerCount.text
                    countName: "customerCount"
                }
                RefreshCard {
                    id: refresh
                    x: screen.desktop ? customerCountCard.x - countCards.gap - width : 0
                    y: screen.desktop ? 0 : customerCountCard.height + 12
                    width: screen.desktop ? countCards.cardWidth : countCards.width
                    height: screen.desktop ? customerCountCard.height : implicitHeight
                    onClicked: screen.rebuild()
                }
                CountCard {
                    x: screen.desktop ? refresh.x - countCards.gap - width : 0
                    width: countCards.cardWidth
                    caption: "عدد الموردين"
                    count: supplierCount.text
                    countName: "supplierCount"
                }
            }

            // A count that could not be read says so under the counts (beside its "—"), with the
            // button that reads both again.
            FailedReadNotice {
                objectName: "countsNotice"
                width: parent.width
                visible: customerCount.state === ReadState.Failed || supplierCount.state === ReadState.Failed
                onRetried: {
                    customerCount.reload();
                    supplierCount.reload();
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        AdSlot {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            banner: screen.banner
        }

        // The maker's logo opens the maker's web site.
        AbstractButton {
            id: makerLink
            objectName: "makerLink"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: screen.windowHeight * 0.1
            Layout.preferredWidth: Layout.preferredHeight * 900 / 240
            focusPolicy: Qt.StrongFocus
            Accessible.name: "الموقع الالكتروني"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: WebPages.openWebsite()
            contentItem: AssetPicture {
                objectName: "makerLogo"
                name: "Halvorn"
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            FocusRing {
                shown: makerLink.visualFocus
            }
        }
    }
}
