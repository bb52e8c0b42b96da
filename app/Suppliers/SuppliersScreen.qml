import QtQuick
import Ledgora

// The supplier list.
PartyListScreen {
    party: Suppliers
    searchPage: Component {
        SppSearch {}
    }
}
