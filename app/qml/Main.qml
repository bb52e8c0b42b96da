import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// The root: the route stack under the dialog overlay, scaled to the window.
Item {
    id: root
    // A Route value.
    required property int firstRoute
    // The smallest window every screen of the layout fits in: below it the home cards would be cut
    // and the table's cells too narrow for a phone number.
    readonly property size minimumWindow: Platform.desktopLayout ? Qt.size(800, 560) : Qt.size(320, 520)

    Material.theme: Material.Light
    // Nothing is drawn while the window reports a size of zero.
    visible: width > 0 && height > 0

    onWidthChanged: TextScale.setWindowSize(width, height)
    onHeightChanged: TextScale.setWindowSize(width, height)

    Binding {
        target: root.Window.window
        property: "minimumWidth"
        value: root.minimumWindow.width
        when: root.Window.window !== null
    }
    Binding {
        target: root.Window.window
        property: "minimumHeight"
        value: root.minimumWindow.height
        when: root.Window.window !== null
    }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        // Every route change is immediate: a push during a running transition can leave the view busy.
        // The root is sized after it has been created (the window's size is in TextScale already,
        // MyApp::build): a size of zero here would lay out the first page's texts at one pixel.
        Component.onCompleted: {
            if (root.width > 0 && root.height > 0)
                TextScale.setWindowSize(root.width, root.height)
            Navigator.reset(root.firstRoute)
        }
    }

    Connections {
        target: Navigator
        // Each new page is attached to its route: navigation after an await checks it is still current.
        function onPushed(route, argument, page) {
            Navigator.attach(stack.push(page, {"routeName": route, "routeArgument": argument}, StackView.Immediate))
        }
        function onReplaced(route, argument, page) {
            Navigator.attach(stack.replace(page, {"routeName": route, "routeArgument": argument},
                                           StackView.Immediate))
        }
        function onCleared(route, argument, page) {
            stack.clear(StackView.Immediate)
            Navigator.attach(stack.push(page, {"routeName": route, "routeArgument": argument}, StackView.Immediate))
        }
        function onPopped() {
            stack.pop(StackView.Immediate)
        }
    }

    // The overlay of the feedback dialogs is made when the first one opens, and kept: none of its
    // components (the overlay, the dialog, its picture) is compiled or made before the first frame.
    Loader {
        id: dialogOverlay
        active: false
        source: "DialogOverlay.qml"
    }
    Connections {
        target: Dialogs
        enabled: !dialogOverlay.active
        function onCountChanged() {
            dialogOverlay.active = true
        }
    }
    Component.onCompleted: dialogOverlay.active = Dialogs.count > 0
}
