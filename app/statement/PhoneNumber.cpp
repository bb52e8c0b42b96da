/*
 * Turns a typed phone into ASCII digits or a reason it cannot be used. normalise() first converts
 * digits and strips separators, then resolves the prefix, and last checks that only digits are
 * left.
 */
#include "PhoneNumber.h"

#include "Settings.h"

#include <algorithm>

namespace phone {
namespace {

// The digit a character stands for (ASCII, Arabic-Indic or Eastern Arabic-Indic), or -1.
int digitOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    return -1;
}

// The dash category takes in en and em dashes as well as the hyphen.
bool dropped(QChar c) {
    return c.isSpace() || c.category() == QChar::Punctuation_Dash || c == QLatin1Char('(') ||
           c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']');
}

} // namespace

Number normalise(const QString& typed, const QString& countryCode) {
    QString plain; // digits and whatever else is left, blanks, dashes and brackets gone
    for (const QChar c : typed) {
        if (const int d = digitOf(c); d >= 0)
            plain += QChar(u'0' + d);
        else if (!dropped(c))
            plain += c;
    }
    if (plain.isEmpty())
        return {.problem = QStringLiteral("لا يوجد رقم هاتف")};

    // With country code 20, "+2010", "002010" and "010" all give "2010". "00" is tested before
    // "0", or "002010" would become "2002010".
    QString digits;
    if (plain.startsWith(QLatin1Char('+')))
        digits = plain.mid(1);
    else if (plain.startsWith(QLatin1String("00")))
        digits = plain.mid(2);
    else if (plain.startsWith(QLatin1Char('0')))
        digits = countryCode + plain.mid(1);
    else
        digits = plain;

    // A bare "+" or "00" leaves nothing, and all_of is true for an empty string, hence the
    // isEmpty() test.
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c.unicode() >= u'0' && c.unicode() <= u'9';
    });
    if (!allDigits)
        return {.problem = QStringLiteral("رقم الهاتف لا يصلح للتذكير: فيه ما ليس رقما")};
    return {.digits = digits};
}

Number normalise(const QString& typed) {
    return normalise(typed, QString::fromLatin1(settings::kPhoneCountryCode));
}

} // namespace phone
