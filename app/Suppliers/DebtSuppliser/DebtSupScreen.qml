import QtQuick
import Ledgora

// A supplier's ledger.
LedgerScreen {
    objectName: "debtSupScreen"
    ledger: DebtSupp
}
