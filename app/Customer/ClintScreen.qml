import QtQuick
import Ledgora

// The customer list.
PartyListScreen {
    party: Customer
    searchPage: Component {
        CustomerSearch {}
    }
}
