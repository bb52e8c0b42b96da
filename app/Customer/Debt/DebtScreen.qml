import QtQuick
import Ledgora

// A customer's ledger.
LedgerScreen {
    objectName: "debtScreen"
    ledger: Debt
}
