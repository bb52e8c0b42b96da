import QtQuick
import QtQuick.Templates as T
import Ledgora

// Keeps a sheet (any Popup) in step with its SheetHost: the sheet opens and closes as the host says,
// and a sheet the user closes (a tap outside, a drag down, the back action) tells the host, which
// then sends nothing. Put one inside the sheet: HostedSheet { popup: sheet; host: sheet.host }
QtObject {
    id: hosted
    required property T.Popup popup
    required property SheetHost host

    readonly property Connections followHost: Connections {
        target: hosted.host
        function onChanged() {
            if (hosted.host.open)
                hosted.popup.open()
            else
                hosted.popup.close()
        }
    }
    readonly property Connections tellHost: Connections {
        target: hosted.popup
        function onClosed() {
            hosted.host.dismiss()
        }
    }
}
