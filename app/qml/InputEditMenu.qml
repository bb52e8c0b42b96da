import QtQuick
import QtQuick.Controls
import Ledgora

// The edit menu of a text input (cut, copy, paste, select all, each acting on `target`), in the
// order and words each screen gives. It stacks just above the popup, a sheet, that holds the input:
// under it the sheet and its dimming would cover the menu.
Menu {
    id: menu
    objectName: "editMenu"
    required property Item target
    // The actions shown, in order: [action, text], the action one of "cut", "copy", "paste",
    // "selectAll" (the input's function of that name).
    required property var actions

    z: {
        const overlay = target ? target.Overlay.overlay : null;
        for (let item = target; item; item = item.parent) {
            if (item.parent === overlay)
                return item.z + 1;
        }
        return 0;
    }

    Instantiator {
        model: menu.actions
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
