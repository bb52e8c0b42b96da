import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledgora

// The password reset in three steps, chosen by the view model's step: the e-mail that receives a
// code, the code, the new password. The e-mail input starts with the e-mail the code went to, so a
// screen opened again at the code step checks the code against it.
ScreenPage {
    id: screen
    objectName: "resetScreen"

    readonly property int step: ResetPasswordProvider.step
    property bool showPassword: false
    property BannerAd banner: null

    // The banner, on Android only.
    function loadAd() {
        banner = BannerAds.load(AdHelper.sharedUnit, screen)
    }

    Component.onCompleted: {
        email.text = ResetPasswordProvider.email
        if (Platform.isAndroid)
            loadAd()
    }

    component StepText: ScaledLabel {
        width: parent.width
        wrapMode: Text.WordWrap
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, content.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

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
                }
                FilledButton {
                    objectName: "sendCodeButton"
                    width: parent.width
                    text: "ارسال الرمز"
                    designSize: 18
                    onClicked: ResetPasswordProvider.sendCode(screen, email.text)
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
                }
                FlatButton {
                    objectName: "resendCodeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "اعادة ارسال الرمز"
                    onClicked: ResetPasswordProvider.sendCode(screen, email.text)
                }
                FilledButton {
                    objectName: "checkCodeButton"
                    width: parent.width
                    text: "تأكيد الرمز"
                    designSize: 18
                    onClicked: ResetPasswordProvider.checkCode(screen, code.text, email.text)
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
                    onClicked: {
                        newPassword.errorText = AccountRules.passwordError(newPassword.text)
                        if (newPassword.errorText === "")
                            ResetPasswordProvider.setNewPassword(screen, newPassword.text)
                    }
                }
            }

            AdSlot {
                anchors.horizontalCenter: parent.horizontalCenter
                banner: screen.banner
            }
        }
    }
}
