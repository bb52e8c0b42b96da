import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledgora

// The desktop totals bar, one band from right to left: "اضافه دين", the total of debts, the net debt
// over the width left over, "اضافه سداد", the total of repayments. All texts at 18 units.
RowLayout {
    id: bar
    property string totalDebts
    property string totalRepayments
    property string netDebt
    signal addDebt()
    signal addPay()

    layoutDirection: Qt.RightToLeft
    spacing: 6

    LedgerButton {
        objectName: "addDebtButton"
        Layout.margins: 4
        Layout.rightMargin: 6
        text: "اضافه دين"
        designSize: 18
        onClicked: bar.addDebt()
    }
    TotalCard {
        objectName: "totalDebtsCard"
        text: "اجمالي الديون : " + bar.totalDebts + " "
        designSize: 18
    }
    TotalCard {
        objectName: "netDebtCard"
        Layout.fillWidth: true
        text: "صافي الديون : " + bar.netDebt + " "
        designSize: 18
    }
    LedgerButton {
        objectName: "addPayButton"
        Layout.margins: 4
        text: "اضافه سداد"
        designSize: 18
        onClicked: bar.addPay()
    }
    TotalCard {
        objectName: "totalRepaymentsCard"
        Layout.leftMargin: 6
        text: " اجمالي السداد : " + bar.totalRepayments + " "
        designSize: 18
    }
}
