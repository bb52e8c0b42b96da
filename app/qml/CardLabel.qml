import QtQuick
import QtQuick.Controls
import Ledgora

// A centred pale text in Tajawal, sized in design units, shrunk to fit its width when it must.
Label {
    property real designSize: 20
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: MyTheme.pale
    font.family: MyTheme.fontFamily
    font.pixelSize: Math.max(1, designSize * TextScale.f)
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 6
}
