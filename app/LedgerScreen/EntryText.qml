import QtQuick
import QtQuick.Controls
import Ledgora

// A text of an entry card, centred, in Tajawal at a size in design units, wrapping when long.
ScaledLabel {
    designSize: 16
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
}
