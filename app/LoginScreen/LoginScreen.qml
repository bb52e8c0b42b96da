import QtQuick
import Ledgora

PlaceholderScreen {
}
