import QtQuick

// Material draws a control's shadow with a shader in the layer of one of its parts (a switch's knob,
// a raised button's face). Qt Quick's software renderer runs no shaders, and a part whose layer
// carries one is not drawn there at all; on that renderer the part is drawn without its layer, so
// without its shadow.
Binding {
    required property Item part

    target: part
    property: "layer.enabled"
    value: false
    when: part !== null && part.GraphicsInfo.api === GraphicsInfo.Software
}
