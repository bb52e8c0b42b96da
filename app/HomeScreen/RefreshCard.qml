import QtQuick
import QtQuick.Controls
import Ledgora

// The refresh card "تحديث": rebuilds the home screen.
TapCard {
    objectName: "refreshCard"
    fill: MyTheme.teal
    spokenName: "تحديث"
    contentItem: CardLabel {
        designSize: 20
        text: "تحديث"
        Accessible.ignored: true
    }
}
