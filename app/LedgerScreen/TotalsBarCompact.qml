import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// The compact totals bar: the net debt (14 units) above a band, right to left, of the two add
// buttons, each with its label (15 units) above the card of its total (14 units, number on a second
// line).
ColumnLayout {
    id: bar
    property string totalDebts
    property string totalRepayments
    property string netDebt
    signal addDebt()
    signal addPay()

    spacing: 4

    TotalCard {
        objectName: "netDebtCard"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        Layout.topMargin: 4
        text: "صافي الديون : " + bar.netDebt + " "
        designSize: 14
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 4
        layoutDirection: Qt.RightToLeft
        spacing: 6

        LedgerButton {
            objectName: "addDebtButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "اضافه دين"
            designSize: 15
            total: "اجمالي الديون\n " + bar.totalDebts + " "
            totalObjectName: "totalDebtsCard"
            onClicked: bar.addDebt()
        }
        LedgerButton {
            objectName: "addPayButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "اضافه سداد"
            designSize: 15
            total: " اجمالي السداد\n " + bar.totalRepayments + " "
            totalObjectName: "totalRepaymentsCard"
            onClicked: bar.addPay()
        }
    }
}
