import QtQuick
import QtQuick.Controls
import Ledgora

// The edit menu of a text input, the same for every input of the app: copy, cut, paste, select all
// ("نسخ", "قص", "لصق", "تحديد الكل"), each acting on `target` and offered only when it can act. It
// stacks just above the popup, a sheet, that holds the input: under it the sheet and its dimming
// would cover the menu.
Menu {
    id: menu
    objectName: "editMenu"
    required property Item target

    z: {
        const overlay = target ? target.Overlay.overlay : null;
        for (let item = target; item; item = item.parent) {
            if (item.parent === overlay)
                return item.z + 1;
        }
        return 0;
    }

    Instantiator {
        // [the input's function, the entry's text]
        model: [["copy", "نسخ"], ["cut", "قص"], ["paste", "لصق"], ["selectAll", "تحديد الكل"]]
        delegate: MenuItem {
            required property var modelData
            readonly property string edit: modelData[0]
            text: modelData[1]
            enabled: edit === "paste" ? menu.target.canPaste : edit === "selectAll" || menu.target.selectedText.length > 0
            onTriggered: menu.target[edit]()
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }

    readonly property ShadowFallback shadowFallback: ShadowFallback {
        part: menu.background
    }
}
