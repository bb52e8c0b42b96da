import QtQuick
import QtQuick.Controls
import Ledgora

// Creating an account: name, e-mail, password twice, show-password switch, submit, the way back to
// the login screen, and an ad slot. Enter in a field moves on to the next one; in the last it submits.
ScreenPage {
    id: screen
    objectName: "registerScreen"

    property bool showPassword: false
    property BannerAd banner: null

    // The checks of the form (AccountRules): the name and the password. The e-mail and the repeated
    // password are not checked.
    function validate() {
        name.errorText = AccountRules.nameError(name.text)
        password.errorText = AccountRules.passwordError(password.text)
        return name.errorText === "" && password.errorText === ""
    }

    // The banner, on Android only.
    function loadAd() {
        banner = BannerAds.load(AdHelper.sharedUnit, screen)
    }

    function submit() {
        if (screen.validate())
            RegisterProvider.submit(screen, email.text, name.text, password.text)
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
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, screen.width - 32)
            spacing: 14

            ScaledLabel {
                width: parent.width
                text: "انشاء حساب"
                horizontalAlignment: Text.AlignHCenter
                designSize: 24
                font.bold: true
            }
            FormField {
                id: name
                objectName: "nameField"
                width: parent.width
                label: "الاسم"
                icon: "at"
                onAccepted: email.input.forceActiveFocus(Qt.TabFocusReason)
            }
            FormField {
                id: email
                objectName: "emailField"
                width: parent.width
                label: "الايميل"
                icon: "at"
                onAccepted: password.input.forceActiveFocus(Qt.TabFocusReason)
            }
            FormField {
                id: password
                objectName: "passwordField"
                width: parent.width
                label: "كلمة السر"
                icon: "password"
                masked: !screen.showPassword
                onAccepted: repeated.input.forceActiveFocus(Qt.TabFocusReason)
            }
            FormField {
                id: repeated
                objectName: "repeatedPasswordField"
                width: parent.width
                label: "اعد ادخال كلمة السر"
                icon: "password"
                masked: !screen.showPassword
                onAccepted: screen.submit()
            }
            ShowPasswordRow {
                checked: screen.showPassword
                onCheckedChanged: screen.showPassword = checked
            }
            FilledButton {
                objectName: "registerButton"
                width: parent.width
                text: "تسجيل"
                designSize: 24
                onClicked: screen.submit()
            }
            FilledButton {
                objectName: "toLoginButton"
                width: parent.width
                fill: "transparent"
                text: "لديك حساب بالفعل ..؟ تسجيل الدخول"
                designSize: 24
                onClicked: Navigator.clearAndPush(Route.Login)
            }
            AdSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                banner: screen.banner
            }
        }
    }
}
