import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// The login screen. Desktop layout (Windows): the form on a raised card, with a notice that
// accounts and new passwords are made in the Android edition and a link to the download page.
// Compact layout: the form with links to password reset and registration, the desktop edition's
// download link and an ad slot. Enter in the e-mail moves on to the password, Enter in the password
// logs in.
ScreenPage {
    id: screen
    objectName: "loginScreen"

    readonly property bool desktop: Platform.desktopLayout
    property bool showPassword: false
    property BannerAd banner: null

    // The banner, on Android only.
    function loadAd() {
        banner = BannerAds.load(AdHelper.loginUnit, screen)
    }

    function login() {
        LoginProvider.login(screen, email.text, password.text)
    }

    Component.onCompleted: {
        if (Platform.isAndroid)
            loadAd()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: content.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // Tab brings the focused control into view.
        readonly property KeepFocusInView keeper: KeepFocusInView {
            flickable: scroller
        }

        Column {
            id: content
            y: 16
            width: parent.width
            spacing: 16

            AssetPicture {
                objectName: "loginLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                height: TextScale.height * 0.1
                name: "logo2"
            }

            Pane {
                id: card
                anchors.horizontalCenter: parent.horizontalCenter
                width: screen.desktop ? Math.min(560, screen.width * 0.6) : Math.min(520, screen.width - 32)
                padding: screen.desktop ? 24 : 0
                Material.elevation: screen.desktop ? 8 : 0
                background: Rectangle {
                    visible: screen.desktop
                    radius: 16
                    color: MyTheme.card
                    border.color: MyTheme.teal
                }

                Column {
                    width: card.availableWidth
                    spacing: 14

                    FormField {
                        id: email
                        objectName: "emailField"
                        width: parent.width
                        label: "الايميل"
                        icon: "at"
                        designSize: screen.desktop ? 18 : 16
                        onAccepted: password.input.forceActiveFocus(Qt.TabFocusReason)
                    }
                    FormField {
                        id: password
                        objectName: "passwordField"
                        width: parent.width
                        label: "كلمة السر"
                        icon: "password"
                        masked: !screen.showPassword
                        designSize: screen.desktop ? 18 : 16
                        onAccepted: screen.login()
                    }
                    ShowPasswordRow {
                        designSize: screen.desktop ? 18 : 16
                        checked: screen.showPassword
                        onCheckedChanged: screen.showPassword = checked
                    }
                    FilledButton {
                        objectName: "loginButton"
                        width: parent.width
                        text: "تسجيل الدخول"
                        designSize: screen.desktop ? 20 : 18
                        onClicked: screen.login()
                    }

                    // Desktop: accounts and new passwords are made in the Android edition. Made in
                    // that layout only: laid out while hidden, its lines would cost the start.
                    Loader {
                        active: screen.desktop
                        visible: active
                        width: parent.width
                        sourceComponent: ScaledLabel {
                            objectName: "androidNotice"
                            text: "لانشاء حساب او انشاء كلمة سر جديدة يجب تحميل التطبيق علي الاندرويد"
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            designSize: 20
                        }
                    }

                    // Compact: the way to a password reset and to a new account.
                    FlatButton {
                        objectName: "forgotPasswordLink"
                        visible: !screen.desktop
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "نسيت كلمة السر"
                        onClicked: Navigator.push(Route.Reset)
                    }
                    CreateAccountLine {
                        visible: !screen.desktop
                        width: parent.width
                    }

                    TapCard {
                        id: downloadCard
                        objectName: "downloadCard"
                        width: parent.width
                        fill: MyTheme.blue
                        spokenName: screen.desktop ? "تحميل التطبيق" : "تحميل التطبيق نسخه لسطح المكتب"
                        contentItem: CardLabel {
                            designSize: 20
                            text: downloadCard.spokenName
                            Accessible.ignored: true
                        }
                        onClicked: WebPages.openDownloadPage()
                    }

                    AdSlot {
                        anchors.horizontalCenter: parent.horizontalCenter
                        banner: screen.banner
                    }
                }
            }
        }
    }
}
