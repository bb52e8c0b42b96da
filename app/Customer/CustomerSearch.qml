import QtQuick
import Ledgora

// The customer search page.
PartySearchPage {
    party: Customer
}
