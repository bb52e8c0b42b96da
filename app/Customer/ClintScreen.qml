import QtQuick
import Ledgora

// The customer list.
PartyListScreen {
    party: Customer
    firstBannerUnit: AdHelper.customerResultsUnit
    secondBannerUnit: AdHelper.customerSuggestionsUnit
    searchPage: Component {
        CustomerSearch {}
    }
}
