// The reminder: phones as people type them, the message, and the exact links that send it.
#include "statement/PhoneNumber.h"
#include "statement/Reminder.h"

#include <gtest/gtest.h>

TEST(Reminder, PhonesAsTypedGiveTheExactLinks) {
    const QString message = QStringLiteral("السلام عليكم سارة، رصيدكم المستحق لدينا 150 جنيها.");
    // Python: urllib.parse.quote(message, safe='')
    const QString encoded = QStringLiteral(
        "%D8%A7%D9%84%D8%B3%D9%84%D8%A7%D9%85%20%D8%B9%D9%84%D9%8A%D9%83%D9%85%20%D8%B3%D8%A7%D8%B1%D8%A9"
        "%D8%8C%20%D8%B1%D8%B5%D9%8A%D8%AF%D9%83%D9%85%20%D8%A7%D9%84%D9%85%D8%B3%D8%AA%D8%AD%D9%82%20"
        "%D9%84%D8%AF%D9%8A%D9%86%D8%A7%20150%20%D8%AC%D9%86%D9%8A%D9%87%D8%A7.");
    const struct {
        const char* typed;
        const char* digits; // nullptr: no link, the button says why
    } cases[] = {
        {"01012345678", "201012345678"},
        {"٠١٠١٢٣٤٥٦٧٨", "201012345678"}, // Arabic-Indic
        {"۰۱۰۱۲۳۴۵۶۷۸", "201012345678"}, // Eastern Arabic-Indic
        {"+20 10 1234 5678", "201012345678"},
        {"0020-10-1234-5678", "201012345678"},
        {"(010) 1234-5678", "201012345678"},
        {"010 1234 5678", "201012345678"},
        {"+٢٠ ١٠ ١٢٣٤ ٥٦٧٨", "201012345678"},
        {"+966 50 123 4567", "966501234567"},
        {"201012345678", "201012345678"}, // no prefix: taken as it stands
        {"010-1234-567x", nullptr},
        {"010 CALL ME", nullptr},
        {"20+1012345678", nullptr},
        {"+", nullptr},
        {"00", nullptr},
        {"", nullptr},
        {" - ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const phone::Number n = phone::normalise(QString::fromUtf8(c.typed), QStringLiteral("20"));
        if (!c.digits) {
            EXPECT_FALSE(n.usable());
            EXPECT_FALSE(n.problem.isEmpty());
            continue;
        }
        ASSERT_TRUE(n.usable()) << n.problem.toStdString();
        EXPECT_EQ(reminder::whatsAppLink(n.digits, message),
                  QStringLiteral("https://wa.me/%1?text=%2").arg(QLatin1String(c.digits), encoded));
        EXPECT_EQ(reminder::smsLink(n.digits, message),
                  QStringLiteral("sms:+%1?body=%2").arg(QLatin1String(c.digits), encoded));
    }
    // Why a phone cannot be used.
    EXPECT_EQ(phone::normalise("", "20").problem, QStringLiteral("لا يوجد رقم هاتف"));
    EXPECT_EQ(phone::normalise("010 CALL ME", "20").problem,
              QStringLiteral("رقم الهاتف لا يصلح للتذكير: فيه ما ليس رقما"));
    // Another country code, set in one place.
    EXPECT_EQ(phone::normalise("0501234567", "966").digits, QStringLiteral("966501234567"));
}

TEST(Reminder, AsksForWhatIsDueAndOnlyWhenSomethingIs) {
    const struct {
        qint64 net;
        bool supplier;
        const char* message; // nullptr: nothing due
    } cases[] = {
        {150, false, "السلام عليكم سارة، رصيدكم المستحق لدينا 150 جنيها."},
        {150, true, "السلام عليكم سارة، رصيدكم المستحق لكم لدينا 150 جنيها."},
        {0, false, nullptr},
        {-20, false, nullptr},
        {0, true, nullptr},
        {-20, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        const auto m = reminder::message(QStringLiteral("سارة"), c.net, c.supplier);
        if (c.message)
            EXPECT_EQ(m, QString::fromUtf8(c.message));
        else
            EXPECT_FALSE(m);
    }
    // A name that looks like a placeholder or a query stays as it is.
    EXPECT_EQ(reminder::message(QStringLiteral("%2 & co"), 5, false),
              QStringLiteral("السلام عليكم %2 & co، رصيدكم المستحق لدينا 5 جنيها."));
}
