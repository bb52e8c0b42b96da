import QtQuick
import QtQuick.Controls
import Ledgora

// The frame of every routed screen: the theme's background and the route it was pushed with. A
// screen covered by another route keeps the control that had the focus and gives it the focus again
// when it is shown once more (back from a list, the user's place on home is where it was).
Page {
    id: page
    property string routeName
    // The one value pushed with the route (the ledger routes: the party id).
    property string routeArgument

    readonly property FocusMemory focusBeforeCover: FocusMemory {}

    StackView.onDeactivating: focusBeforeCover.remember(Window.activeFocusItem, page)
    StackView.onActivated: focusBeforeCover.restore()

    background: Rectangle {
        color: MyTheme.navy
    }
}
