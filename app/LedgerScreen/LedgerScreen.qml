import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledgora

// One party's ledger: the repayments on the left, the debts on the right, the three totals and the
// two ways to record an entry. Customers' and suppliers' ledgers are this one screen, configured by
// their view model. Every drawing reads the ledger once; that one reply feeds totals and columns.
ScreenPage {
    id: screen
    objectName: "ledgerScreen"

    // Debt (customers) or DebtSupp (suppliers).
    required property LedgerViewModel ledger
    readonly property bool desktop: Platform.desktopLayout
    readonly property real windowWidth: TextScale.width
    readonly property real windowHeight: TextScale.height
    // The route argument: the party's id as text, sent with every request about this ledger.
    readonly property string partyId: routeArgument
    readonly property alias reader: reader

    // The screen's own state: the two inputs of both entry sheets, kept while the screen lives.
    TextHolder {
        id: detailsInput
    }
    TextHolder {
        id: amountInput
    }
    SheetHost {
        id: sheetHost
    }
    LedgerReader {
        id: reader
        ledger: screen.ledger
        partyId: screen.partyId
    }
    // The party's name, phone and address, for its statement and reminder.
    LedgerParty {
        id: party
        ledger: screen.ledger
        partyId: screen.partyId
    }

    function redraw() {
        reader.reload();
        party.reload();
    }
    function addDebt() {
        screen.ledger.addDebt(sheetHost, detailsInput, screen.partyId, amountInput);
    }
    function addPay() {
        screen.ledger.addPay(sheetHost, detailsInput, screen.partyId, amountInput);
    }

    // A route opening or closing above this one redraws the screen.
    RoutesAbove {
        id: routesAbove
        onCountChanged: screen.redraw()
    }

    Component.onCompleted: redraw()

    Connections {
        target: screen.ledger
        function onChanged() {
            screen.redraw();
        }
    }
    // The sheet opening or closing.
    Connections {
        target: sheetHost
        function onChanged() {
            screen.redraw();
        }
    }
    // A dialog opening or closing over this screen.
    Connections {
        target: Dialogs
        function onCountChanged() {
            if (Navigator.routes.length === routesAbove.ownDepth)
                screen.redraw();
        }
    }
    ResizeSettled {
        onResized: screen.redraw()
    }

    header: TopBar {
        title: "اداره الديون"
        // Whose ledger this is.
        subtitle: party.name
        backArrow: true
        onBackClicked: Navigator.pop()
        // Right to left, in reading and Tab order: the statement, then the reminder.
        Row {
            layoutDirection: Qt.RightToLeft
            LedgerOutButton {
                objectName: "statementButton"
                glyph: "statement"
                label: "كشف حساب"
                blocked: party.statementBlocked
                onClicked: screen.ledger.makeStatement(screen, reader, party)
            }
            LedgerOutButton {
                objectName: "reminderButton"
                glyph: "reminder"
                label: "تذكير"
                blocked: party.reminderBlocked
                onClicked: screen.ledger.remind(screen, reader, party)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Headings: "السداد" over the left column, "الديون" over the right one.
        Rectangle {
            objectName: "headingBand"
            Layout.fillWidth: true
            Layout.margins: 4
            implicitHeight: headings.implicitHeight + 12
            radius: 6
            color: MyTheme.teal

            Row {
                id: headings
                anchors.verticalCenter: parent.verticalCenter
                CardLabel {
                    objectName: "repaymentsHeading"
                    width: screen.windowWidth * (screen.desktop ? 0.49 : 0.45)
                    anchors.verticalCenter: parent.verticalCenter
                    designSize: 16
                    text: "السداد"
                }
                Rectangle {
                    width: 1
                    height: screen.windowHeight * 0.05
                    color: MyTheme.pale
                }
                CardLabel {
                    objectName: "debtsHeading"
                    width: screen.windowWidth * 0.48
                    anchors.verticalCenter: parent.verticalCenter
                    designSize: 16
                    text: "الديون"
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: MyTheme.pale
            opacity: 0.35
        }

        // The two columns, each scrolling by itself; or the progress indicator, or the notice.
        Item {
            objectName: "listsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            // Right to left, so that Tab meets the debts first.
            Row {
                anchors.fill: parent
                visible: reader.state === ReadState.Ready
                layoutDirection: Qt.RightToLeft
                LedgerColumn {
                    id: debtsColumn
                    objectName: "debtsColumn"
                    width: parent.width / 2
                    height: parent.height
                    model: reader.debts
                    repayments: false
                    desktop: screen.desktop
                    other: repaymentsColumn
                    onDeleteRequested: entryId => screen.ledger.deleteDebt(screen.partyId, entryId)
                }
                LedgerColumn {
                    id: repaymentsColumn
                    objectName: "repaymentsColumn"
                    width: parent.width / 2
                    height: parent.height
                    model: reader.repayments
                    repayments: true
                    desktop: screen.desktop
                    other: debtsColumn
                    onDeleteRequested: entryId => screen.ledger.deletePay(screen.partyId, entryId)
                }
            }

            BusyIndicator {
                objectName: "ledgerProgress"
                anchors.centerIn: parent
                running: reader.state === ReadState.Loading
                visible: running
                Material.accent: MyTheme.blue
            }

            FailedReadNotice {
                objectName: "ledgerNotice"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: reader.state === ReadState.Failed
                designSize: 16
                onRetried: reader.reload()
            }
        }

        Loader {
            Layout.fillWidth: true
            sourceComponent: screen.desktop ? desktopTotals : compactTotals
        }
    }

    Component {
        id: desktopTotals
        TotalsBarDesktop {
            totalDebts: reader.totalDebts
            totalRepayments: reader.totalRepayments
            netDebt: reader.netDebt
            onAddDebt: screen.addDebt()
            onAddPay: screen.addPay()
        }
    }
    Component {
        id: compactTotals
        TotalsBarCompact {
            totalDebts: reader.totalDebts
            totalRepayments: reader.totalRepayments
            netDebt: reader.netDebt
            onAddDebt: screen.addDebt()
            onAddPay: screen.addPay()
        }
    }

    EntrySheet {
        host: sheetHost
        details: detailsInput
        amount: amountInput
        inputSize: screen.ledger.sheetInputSize
        buttonSize: screen.ledger.sheetButtonSize
    }
}
