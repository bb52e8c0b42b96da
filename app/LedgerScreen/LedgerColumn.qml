import QtQuick
import QtQuick.Controls
import Ledgora

// One column of the ledger, one card per entry in the order of the reply, scrolling by itself. Cards
// are built as they come into view.
ListView {
    id: column
    // The repayments column (left) or the debts column (right).
    property bool repayments: false
    property bool desktop: true
    signal deleteRequested(string entryId)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    ScrollBar.vertical: ScrollBar {
    }

    delegate: EntryCard {
        width: ListView.view.width
        repayment: column.repayments
        desktop: column.desktop
        onDeleteRequested: column.deleteRequested(entryId)
    }
}
