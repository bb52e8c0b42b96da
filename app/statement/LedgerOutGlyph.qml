import QtQuick
import Ledgora

// The icons of the ledger's statement and reminder buttons, drawn here so they look the same on
// every system: a page with its lines (the statement), a bell (the reminder).
Canvas {
    id: icon
    property string kind: "statement"
    property color color: MyTheme.pale
    implicitWidth: 24
    implicitHeight: 24
    onKindChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const c = getContext("2d")
        const w = width, h = height
        c.reset()
        c.strokeStyle = icon.color
        c.lineWidth = Math.max(1.5, w / 12)
        c.lineCap = "round"
        c.lineJoin = "round"
        c.beginPath()
        if (kind === "statement") {
            // A page with a folded corner and three lines of text.
            c.moveTo(w * 0.25, h * 0.1); c.lineTo(w * 0.6, h * 0.1); c.lineTo(w * 0.78, h * 0.28)
            c.lineTo(w * 0.78, h * 0.9); c.lineTo(w * 0.25, h * 0.9); c.closePath()
            c.moveTo(w * 0.6, h * 0.1); c.lineTo(w * 0.6, h * 0.28); c.lineTo(w * 0.78, h * 0.28)
            c.moveTo(w * 0.36, h * 0.45); c.lineTo(w * 0.67, h * 0.45)
            c.moveTo(w * 0.36, h * 0.6); c.lineTo(w * 0.67, h * 0.6)
            c.moveTo(w * 0.36, h * 0.75); c.lineTo(w * 0.55, h * 0.75)
        } else {
            // A bell: its dome, rim and clapper.
            c.moveTo(w * 0.22, h * 0.72)
            c.quadraticCurveTo(w * 0.3, h * 0.62, w * 0.3, h * 0.45)
            c.quadraticCurveTo(w * 0.3, h * 0.18, w * 0.5, h * 0.18)
            c.quadraticCurveTo(w * 0.7, h * 0.18, w * 0.7, h * 0.45)
            c.quadraticCurveTo(w * 0.7, h * 0.62, w * 0.78, h * 0.72)
            c.closePath()
            c.moveTo(w * 0.5, h * 0.18); c.lineTo(w * 0.5, h * 0.1)
            c.moveTo(w * 0.42, h * 0.82); c.quadraticCurveTo(w * 0.5, h * 0.92, w * 0.58, h * 0.82)
        }
        c.stroke()
    }
}
