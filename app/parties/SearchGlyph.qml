import QtQuick
import Ledgora

// A rounded magnifier: a ring with a short handle.
Item {
    id: glyph
    property color color: MyTheme.white
    implicitWidth: 24
    implicitHeight: 24

    Rectangle {
        x: 2
        y: 2
        width: 14
        height: 14
        radius: 7
        color: "transparent"
        border.width: 2.5
        border.color: glyph.color
    }
    Rectangle {
        x: 14
        y: 16
        width: 9
        height: 3
        radius: 1.5
        color: glyph.color
        rotation: 45
        transformOrigin: Item.Left
    }
}
