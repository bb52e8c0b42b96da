// The checks of the account forms and the step of the password reset, without any screen.
#include "ReseatPassword/ResetPasswordProvider.h"
#include "Sync.h"
#include "TestSession.h"
#include "account/AccountRules.h"
#include "core/Preferences.h"

#include <gtest/gtest.h>

namespace {
// The trailing space is part of the expected text, as the comparison with the returned error is
// exact.
const QString kTooShort = QString::fromUtf8("لا يمكن ان تكون كلمة السر اقل من 6 ارقام ");
const QString kNameEmpty = QString::fromUtf8("لا يمكن ان يكون الاسم فارغ");
} // namespace

// An empty result stands for a valid password. Five emoji give QString::size() 10, so a check
// against the code unit count would let them pass 6; the table expects the error for them.
TEST(AccountRules, APasswordNeedsSixCharactersNotSixCodeUnits) {
    const struct {
        QString password;
        bool passes;
    } cases[] = {
        {"", false},
        {"12345", false},
        {"123456", true},
        {"      ", true}, // blanks are characters
        {QString::fromUtf8("كلمةسر"), true},
        // Five characters outside the basic plane: ten UTF-16 units, still too short.
        {QString::fromUtf8("😀😀😀😀😀"), false},
        {QString::fromUtf8("😀😀😀😀😀😀"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountRules::passwordError(c.password), c.passes ? QString() : kTooShort)
            << c.password.toStdString();
}

// The name isn't trimmed before the check: a single blank counts as a name, and just the empty
// text is refused.
TEST(AccountRules, ANewAccountNeedsAName) {
    EXPECT_EQ(AccountRules::nameError(""), kNameEmpty);
    EXPECT_EQ(AccountRules::nameError(" "), QString());
    EXPECT_EQ(AccountRules::nameError(QString::fromUtf8("نور")), QString());
}

TEST(ResetPasswordProvider, TheStepFollowsTheRepliesAndStartsOverAfterACompletedReset) {
    using Step = ResetPasswordProvider::Step;
    freshStart(Route::Reset);
    // The provider is kept by ViewModels, so its step could carry over from an earlier case; it is
    // released before the first expectation of Step::Email.
    ViewModels::instance().releaseAll();
    auto* vm = ViewModels::get<ResetPasswordProvider>();
    // A plain object fills the screen argument of the calls, so no QML page has to be loaded.
    QObject screen;
    EXPECT_EQ(vm->step(), Step::Email);

    backendServer().reply("/api/resetpassword", R"({"success":true,"emailexets":false})");
    runSync(vm->resetProvider(&screen, "me@x.y"));
    EXPECT_EQ(vm->step(), Step::Code);

    // A refused code leaves the step where it was, so the same provider can take the next attempt
    // at once.
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":false}})");
    runSync(vm->resetCodeProvider("1111", &screen, "me@x.y"));
    EXPECT_EQ(vm->step(), Step::Code);

    backendServer().reply("/api/valdatecode",
                          R"({"stat":{"resetepass":true},"data":[{"id":9,"name":"Rami"}]})");
    runSync(vm->resetCodeProvider("1234", &screen, "me@x.y"));
    EXPECT_EQ(vm->step(), Step::Password);

    backendServer().reply("/api/setNewPassword", R"({"stat":{"resetepass":false}})");
    runSync(vm->setNewPasswordProvider(&screen, "abcdef"));
    EXPECT_EQ(vm->step(), Step::Password);

    // Same password and same call as the refused attempt above: the reply alone decides between
    // staying on Password and going back to Email.
    backendServer().reply("/api/setNewPassword", R"({"stat":{"resetepass":true}})");
    runSync(vm->setNewPasswordProvider(&screen, "abcdef"));
    EXPECT_EQ(vm->step(), Step::Email);
    clearDialogs();
}
