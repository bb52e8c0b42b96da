import QtQuick
import QtQuick.Controls
import Ledgora

// A label in the theme's family, pale unless told otherwise, its size given in design units that
// scale with the window (or, when `fixedPixelSize` is set, in logical pixels that do not). Screen
// readers read its text without kashidas.
Label {
    property real designSize: 16
    property int fixedPixelSize: 0
    color: MyTheme.pale
    Accessible.name: Spoken.plain(text)
    font.family: MyTheme.fontFamily
    // Whole pixels, to the nearest.
    font.pixelSize: fixedPixelSize > 0 ? fixedPixelSize : Math.max(1, Math.round(designSize * TextScale.f))
}
