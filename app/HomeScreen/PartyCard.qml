import QtQuick
import QtQuick.Controls
import Qt.labs.lottieqt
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
            LottieAnimation {
                id: player
                objectName: "partyAnimation"
                // The player draws at the animation's own size: scaled here to fit the card's box.
                anchors.centerIn: parent
                width: file.frame.width
                height: file.frame.height
                scale: width > 0 && height > 0 ? Math.min(parent.width / width, parent.height / height) : 1
                source: file.file
                loops: LottieAnimation.Infinite
                autoPlay: true
                visible: status === LottieAnimation.Ready && width > 0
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
        }
    }
}
