import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// The password reset in three steps, chosen by the view model's step: the e-mail that receives a
// code, the code, the new password. The e-mail input starts with the e-mail the code went to, so a
// screen opened again at the code step checks the code against it. Enter in a step's input does what
// the step's button does.
ScreenPage {
    id: screen
    objectName: "resetScreen"

    readonly property int step: ResetPasswordProvider.step
    property bool showPassword: false
    property BannerAd banner: null
    // A new step takes the focus into its input once no dialog is left over the screen (the step
    // changes while its dialog is shown, and the button that had the focus is gone with its step).
    property bool stepWantsFocus: false

    onStepChanged: {
        stepWantsFocus = true
        Qt.callLater(focusStep)
    }
    function focusStep() {
        if (!stepWantsFocus || Dialogs.count > 0)
            return
        stepWantsFocus = false
        const input = step === ResetPasswordProvider.Email ? email.input
                    : step === ResetPasswordProvider.Code ? code.input : newPassword.input
        input.forceActiveFocus(Qt.TabFocusReason)
    }
    Connections {
        target: Dialogs
        function onCountChanged() {
            Qt.callLater(screen.focusStep)
        }
    }

    // The banner, on Android only.
    function loadAd() {
        banner = BannerAds.load(AdHelper.sharedUnit, screen)
    }

    Component.onCompleted: {
        email.text = ResetPasswordProvider.email
        if (Platform.isAndroid)
            loadAd()
    }

    function sendCode() {
        ResetPasswordProvider.sendCode(screen, email.text)
    }
    function checkCode() {
        ResetPasswordProvider.checkCode(screen, code.text, email.text)
    }
    function changePassword() {
        newPassword.errorText = AccountRules.passwordError(newPassword.text)
        if (newPassword.errorText === "")
            ResetPasswordProvider.setNewPassword(screen, newPassword.text)
    }

    component StepText: ScaledLabel {
        width: parent.width
        wrapMode: Text.WordWrap
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: Math.max(height, content.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // Tab brings the focused control into view.
        readonly property KeepFocusInView keeper: KeepFocusInView {
            flickable: scroller
        }

        Column {
            id: content
            anchors.centerIn: parent
            width: Math.min(520, screen.width - 32)
            spacing: 14

            // E-mail step.
            Column {
                objectName: "emailStep"
                visible: screen.step === ResetPasswordProvider.Email
                width: parent.width
                spacing: 14
                StepText {
                    text: "ادخل الايميل لاستلام رمز اعادة تعيين كلمه السر "
                    horizontalAlignment: Text.AlignRight
                }
                FormField {
                    id: email
                    objectName: "emailField"
                    width: parent.width
                    label: "الايميل"
                    icon: "at"
                    onAccepted: screen.sendCode()
                }
                FilledButton {
                    objectName: "sendCodeButton"
                    width: parent.width
                    text: "ارسال الرمز"
                    designSize: 18
                    onClicked: screen.sendCode()
                }
            }

            // Code step.
            Column {
                objectName: "codeStep"
                visible: screen.step === ResetPasswordProvider.Code
                width: parent.width
                spacing: 14
                StepText {
                    text: "ادخل الرمز"
                    horizontalAlignment: Text.AlignRight
                }
                PinField {
                    id: code
                    objectName: "pinField"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spokenName: "الرمز"
                    onAccepted: screen.checkCode()
                }
                FlatButton {
                    objectName: "resendCodeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "اعادة ارسال الرمز"
                    onClicked: screen.sendCode()
                }
                FilledButton {
                    objectName: "checkCodeButton"
                    width: parent.width
                    text: "تأكيد الرمز"
                    designSize: 18
                    onClicked: screen.checkCode()
                }
            }

            // New-password step.
            Column {
                objectName: "passwordStep"
                visible: screen.step === ResetPasswordProvider.Password
                width: parent.width
                spacing: 14
                StepText {
                    text: "ادخل كلمة السر الجديدة"
                    horizontalAlignment: Text.AlignHCenter
                }
                FormField {
                    id: newPassword
                    objectName: "newPasswordField"
                    width: parent.width
                    label: "كلمة السر"
                    icon: "password"
                    masked: !screen.showPassword
                    onAccepted: screen.changePassword()
                }
                ShowPasswordRow {
                    checked: screen.showPassword
                    onCheckedChanged: screen.showPassword = checked
                }
                FilledButton {
                    objectName: "changePasswordButton"
                    width: parent.width
                    text: "تغيير كلمة المرور"
                    designSize: 16
                    onClicked: screen.changePassword()
                }
            }

            AdSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                banner: screen.banner
            }
        }
    }
}
