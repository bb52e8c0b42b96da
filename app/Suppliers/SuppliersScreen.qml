import QtQuick
import Ledgora

// The supplier list.
PartyListScreen {
    party: Suppliers
    firstBannerUnit: AdHelper.sharedUnit
    secondBannerUnit: AdHelper.supplierSuggestionsUnit
    searchPage: Component {
        SppSearch {}
    }
}
