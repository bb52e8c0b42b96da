import QtQuick
import QtQuick.Controls
import Ledgora

// A centred pale text in Tajawal, sized in design units, shrunk to fit its width when it must.
ScaledLabel {
    designSize: 20
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 6
}
