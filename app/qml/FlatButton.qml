import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// A flat button with a pale label in the theme's family, sized in design units. Enter presses it
// like Space.
Button {
    id: button
    property real designSize: 16
    flat: true
    font.family: MyTheme.fontFamily
    // Whole pixels, to the nearest.
    font.pixelSize: Math.max(1, Math.round(designSize * TextScale.f))
    Material.foreground: MyTheme.pale
    Accessible.name: Spoken.plain(text)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing {
        shown: button.visualFocus
    }
}
