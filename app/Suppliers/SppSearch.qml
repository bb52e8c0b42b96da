import QtQuick
import Ledgora

// The supplier search page.
PartySearchPage {
    party: Suppliers
}
