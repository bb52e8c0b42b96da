import QtQuick

// Remembers the control that has the focus and gives it the focus again later: what a closing popup
// or a route shown again does, so that the user's place is kept. A control the keyboard had reached
// shows its ring again; an input gets the focus back as from the program (a search field does not
// take it as the user coming back to it).
QtObject {
    property Item kept: null
    property bool fromKeyboard: false

    // Keeps `focused`, or nothing when `within` is given and does not hold it.
    function remember(focused, within) {
        let inside = !within
        for (let item = focused; item && !inside; item = item.parent)
            inside = item === within
        kept = inside ? focused : null
        fromKeyboard = kept !== null && kept.visualFocus === true
    }
    function restore() {
        const item = kept
        kept = null
        const input = item && item.cursorPosition !== undefined
        if (item && item.visible && item.enabled)
            item.forceActiveFocus(fromKeyboard && !input ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
}
