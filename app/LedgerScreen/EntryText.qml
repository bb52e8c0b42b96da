import QtQuick
import QtQuick.Controls
import Ledgora

// A text of an entry card, centred, in Tajawal at a size in design units, wrapping when long.
Label {
    property real designSize: 16
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    color: MyTheme.pale
    font.family: MyTheme.fontFamily
    font.pixelSize: Math.max(1, designSize * TextScale.f)
}
