import QtQuick
import QtQuick.Controls
import Ledgora

// A card leading to one party list: its animation (fetched by address) above its label. While the
// animation is fetched, and when it cannot be, a still picture of our own stands in its place.
TapCard {
    id: card
    property alias label: caption.text
    property url animation
    property real animationWidth
    property real animationHeight

    fill: MyTheme.card
    spokenName: label
    contentItem: Column {
        spacing: 6
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.animationWidth
            height: card.animationHeight

            AnimationFile {
                id: file
                source: card.animation
            }
            CardAnimation {
                id: player
                objectName: "partyAnimation"
                // Fitted into the card's box, centred, at the animation's own aspect ratio.
                anchors.fill: parent
                source: file.file
                visible: ready
            }
            PeopleGlyph {
                objectName: "animationStandIn"
                anchors.centerIn: parent
                height: Math.min(parent.width, parent.height) * 0.8
                width: height
                visible: !player.visible
            }
        }
        CardLabel {
            id: caption
            width: card.availableWidth
            designSize: 22
            Accessible.ignored: true
        }
    }
}
