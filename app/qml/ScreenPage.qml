import QtQuick
import QtQuick.Controls
import Ledgora

// The frame of every routed screen: the theme's background and the route it was pushed with.
Page {
    property string routeName
    // The one value pushed with the route (the ledger routes: the party id).
    property string routeArgument

    background: Rectangle {
        color: MyTheme.navy
    }
}
