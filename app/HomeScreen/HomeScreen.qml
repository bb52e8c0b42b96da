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

    Component.onCompleted: {
        rebuild();
        if (Platform.isAndroid)
            banner = BannerAds.load(AdHelper.homeUnit, screen);
        UpdateProvider.check(screen);
    }

    PartyCountReader {
        id: customerCount
        kind: PartyCountReader.Customers
    }
    PartyCountReader {
        id: supplierCount
        kind: PartyCountReader.Suppliers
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

    header: ToolBar {
        implicitHeight: Math.max(56, 24 * TextScale.f + 24)
        background: Rectangle {
            color: MyTheme.topBarBackground
        }
        Label {
            anchors.centerIn: parent
            text: "Ledgora"
            color: MyTheme.topBarTitle
            font.family: MyTheme.fontFamily
            font.pixelSize: Math.max(1, 24 * TextScale.f)
        }
        // The drawer is on the end side, the right with the left-to-right base direction.
        ToolButton {
            objectName: "menuButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "☰"
            font.pixelSize: 24
            palette.buttonText: MyTheme.topBarTitle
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
        background: Rectangle {
            color: MyTheme.pale
        }
        BackClosable {
            popup: drawer
        }

        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            Label {
                objectName: "drawerName"
                width: parent.width
                text: LoginProvider.name
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                color: MyTheme.navy
                font.family: MyTheme.fontFamily
                font.pixelSize: Math.max(1, 24 * TextScale.f)
                font.bold: true
            }
            TapCard {
                objectName: "logoutCard"
                width: parent.width
                fill: MyTheme.teal
                contentItem: Item {
                    implicitHeight: logoutText.implicitHeight + 8
                    // Right to left: the text at the start (right), the icon at the other end.
                    Label {
                        id: logoutText
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "تسجيل الخروج"
                        color: MyTheme.pale
                        font.family: MyTheme.fontFamily
                        font.pixelSize: Math.max(1, 18 * TextScale.f)
                    }
                    Label {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: "⎋"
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

        Label {
            objectName: "userName"
            Layout.fillWidth: true
            text: LoginProvider.name
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            color: MyTheme.pale
            font.family: MyTheme.fontFamily
            font.pixelSize: Math.max(1, 26 * TextScale.f)
        }

        // Only the layout in use is built.
        Loader {
            Layout.fillWidth: true
            sourceComponent: screen.desktop ? desktopBlock : compactBlock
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

        Image {
            objectName: "makerLogo"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: screen.windowHeight * 0.1
            Layout.preferredWidth: Layout.preferredHeight * 900 / 240
            fillMode: Image.PreserveAspectFit
            source: "qrc:/Ledgora/assets/Halvorn.png"
            mipmap: true
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: WebPages.openWebsite()
            }
        }
    }

    // Desktop: customers, the app logo, suppliers; below them the two counts around refresh.
    Component {
        id: desktopBlock
        Column {
            spacing: 16

            Row {
                id: desktopCards
                // Right to left: customers on the right.
                layoutDirection: Qt.RightToLeft
                width: parent.width
                // Spaced around: equal room on both sides of each of the three.
                readonly property real gap: Math.max(0, (width - customersCardD.width - logo.width - suppliersCardD.width) / 6)
                spacing: 2 * gap
                rightPadding: gap
                PartyCard {
                    id: customersCardD
                    objectName: "customersCard"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "الـعـمـلاء"
                    animation: WebPages.customersAnimation
                    animationWidth: screen.windowWidth * 0.15
                    animationHeight: screen.windowHeight * 0.15
                    onClicked: Navigator.push("Clint")
                }
                Image {
                    id: logo
                    objectName: "homeLogo"
                    anchors.verticalCenter: parent.verticalCenter
                    height: screen.windowHeight * 0.2
                    width: height
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/Ledgora/assets/logo2.png"
                    mipmap: true
                }
                PartyCard {
                    id: suppliersCardD
                    objectName: "suppliersCard"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "الـمـورديـن"
                    animation: WebPages.suppliersAnimation
                    animationWidth: screen.windowWidth * 0.15
                    animationHeight: screen.windowHeight * 0.15
                    onClicked: Navigator.push("Suppliers")
                }
            }

            Row {
                width: parent.width
                // Spaced evenly: equal gaps between and at both ends.
                readonly property real cardWidth: Math.min(260, width / 4)
                readonly property real gap: (width - 3 * cardWidth) / 4
                spacing: gap
                rightPadding: gap
                layoutDirection: Qt.RightToLeft
                CountCard {
                    id: desktopCustomerCount
                    width: parent.cardWidth
                    caption: "عدد العملاء"
                    count: customerCount.text
                    countName: "customerCount"
                }
                RefreshCard {
                    width: parent.cardWidth
                    height: desktopCustomerCount.height
                    onClicked: screen.rebuild()
                }
                CountCard {
                    width: parent.cardWidth
                    caption: "عدد الموردين"
                    count: supplierCount.text
                    countName: "supplierCount"
                }
            }
        }
    }

    // Compact: the two party cards, the two counts side by side, refresh over the full width.
    Component {
        id: compactBlock
        Column {
            spacing: 12

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                layoutDirection: Qt.RightToLeft
                PartyCard {
                    objectName: "customersCard"
                    label: "الـعـمـلاء"
                    animation: WebPages.customersAnimation
                    animationWidth: screen.windowWidth * 0.3
                    animationHeight: screen.windowHeight * 0.15
                    onClicked: Navigator.push("Clint")
                }
                PartyCard {
                    objectName: "suppliersCard"
                    label: "الـمـورديـن"
                    animation: WebPages.suppliersAnimation
                    animationWidth: screen.windowWidth * 0.3
                    animationHeight: screen.windowHeight * 0.15
                    onClicked: Navigator.push("Suppliers")
                }
            }
            Row {
                width: parent.width
                spacing: 12
                // Right to left: customers on the right.
                layoutDirection: Qt.RightToLeft
                CountCard {
                    width: (parent.width - 12) / 2
                    caption: "عدد العملاء"
                    count: customerCount.text
                    countName: "customerCount"
                }
                CountCard {
                    width: (parent.width - 12) / 2
                    caption: "عدد الموردين"
                    count: supplierCount.text
                    countName: "supplierCount"
                }
            }
            RefreshCard {
                width: parent.width
                onClicked: screen.rebuild()
            }
        }
    }
}
