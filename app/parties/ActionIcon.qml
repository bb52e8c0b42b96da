import QtQuick
import Ledgora

// The icons of the row actions, drawn here so they look the same on every system: a bin, a pencil,
// a coin.
Canvas {
    id: icon
    property string kind: "bin"
    property color color: MyTheme.white
    implicitWidth: 22
    implicitHeight: 22
    onKindChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const c = getContext("2d")
        const w = width, h = height
        c.reset()
        c.strokeStyle = icon.color
        c.fillStyle = icon.color
        c.lineWidth = Math.max(1.5, w / 12)
        c.lineCap = "round"
        c.lineJoin = "round"
        if (kind === "bin") {
            c.beginPath()
            c.moveTo(w * 0.2, h * 0.25); c.lineTo(w * 0.8, h * 0.25)           // lid
            c.moveTo(w * 0.4, h * 0.25); c.lineTo(w * 0.42, h * 0.12); c.lineTo(w * 0.58, h * 0.12); c.lineTo(w * 0.6, h * 0.25)
            c.moveTo(w * 0.27, h * 0.3); c.lineTo(w * 0.32, h * 0.9); c.lineTo(w * 0.68, h * 0.9); c.lineTo(w * 0.73, h * 0.3)
            c.moveTo(w * 0.43, h * 0.4); c.lineTo(w * 0.44, h * 0.8)
            c.moveTo(w * 0.57, h * 0.4); c.lineTo(w * 0.56, h * 0.8)
            c.stroke()
        } else if (kind === "pencil") {
            c.beginPath()
            c.moveTo(w * 0.15, h * 0.85); c.lineTo(w * 0.2, h * 0.65); c.lineTo(w * 0.7, h * 0.15)
            c.lineTo(w * 0.85, h * 0.3); c.lineTo(w * 0.35, h * 0.8); c.closePath()
            c.moveTo(w * 0.6, h * 0.25); c.lineTo(w * 0.75, h * 0.4)
            c.stroke()
        } else {
            c.beginPath()
            c.arc(w / 2, h / 2, Math.min(w, h) * 0.4, 0, 2 * Math.PI)
            c.stroke()
            c.beginPath()
            c.arc(w / 2, h / 2, Math.min(w, h) * 0.24, 0, 2 * Math.PI)
            c.stroke()
        }
    }
}
