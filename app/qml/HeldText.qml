import QtQuick
import Ledgora

// Keeps a text input (a TextField or TextArea) and the TextHolder behind it equal both ways: what is
// typed goes to the holder, and what the holder is given (prefilled values, a clear after a recorded
// entry) shows in the input. Put one beside the input: HeldText { input: field; holder: ... }
QtObject {
    id: held
    required property Item input
    required property TextHolder holder

    Component.onCompleted: input.text = holder.text

    readonly property Connections toHolder: Connections {
        target: held.input
        function onTextChanged() {
            held.holder.text = held.input.text
        }
    }
    readonly property Connections toInput: Connections {
        target: held.holder
        function onTextChanged() {
            if (held.input.text !== held.holder.text)
                held.input.text = held.holder.text
        }
    }
}
