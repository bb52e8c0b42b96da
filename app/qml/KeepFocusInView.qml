import QtQuick

// Scrolls `flickable` so that the control inside it that has the focus is shown whole: a field or
// button Tab reaches below the fold of a small window comes into view.
QtObject {
    id: keeper
    required property Flickable flickable
    property real margin: 8

    readonly property Connections watch: Connections {
        target: keeper.flickable.Window.window
        function onActiveFocusItemChanged() {
            const f = keeper.flickable
            const item = f.Window.window ? f.Window.window.activeFocusItem : null
            if (!item || !f.contentItem)
                return
            let inside = false
            for (let i = item; i && !inside; i = i.parent)
                inside = i === f.contentItem
            if (!inside)
                return
            const top = item.mapToItem(f.contentItem, 0, 0).y - keeper.margin
            const bottom = top + item.height + 2 * keeper.margin
            const maxY = Math.max(0, f.contentHeight - f.height)
            if (top < f.contentY)
                f.contentY = Math.max(0, top)
            else if (bottom > f.contentY + f.height)
                f.contentY = Math.min(maxY, bottom - f.height)
        }
    }
}
