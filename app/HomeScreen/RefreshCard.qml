import QtQuick
import QtQuick.Controls
import Ledgora

// The refresh card "تحديث": rebuilds the home screen.
TapCard {
    objectName: "refreshCard"
    fill: MyTheme.teal
    contentItem: CardLabel {
        designSize: 20
        text: "تحديث"
    }
}
