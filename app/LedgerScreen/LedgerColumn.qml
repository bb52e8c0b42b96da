import QtQuick
import QtQuick.Controls
import Ledgora

// One column of the ledger, one card per entry in the order of the reply, scrolling by itself. Cards
// are built as they come into view. It is one stop of Tab; Up and Down move between its cards.
ListView {
    id: column
    // The repayments column (left) or the debts column (right).
    property bool repayments: false
    property bool desktop: true
    // The column Left or Right leads to.
    property Item other: null
    signal deleteRequested(string entryId)

    activeFocusOnTab: true
    keyNavigationEnabled: true
    // Reached by Tab, the column hands the focus to its current card, the first when none is.
    onActiveFocusChanged: {
        if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0;
    }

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
        onCrossRequested: {
            if (column.other && column.other.count > 0)
                column.other.forceActiveFocus(Qt.TabFocusReason);
        }
    }
}
