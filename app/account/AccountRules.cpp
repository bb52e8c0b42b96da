/*
 * Judges a password by length alone and a name by emptiness alone, so spaces count in both.
 */
#include "AccountRules.h"

QString AccountRules::passwordError(const QString& password) {
    // Five characters outside the basic plane are ten UTF-16 units but five UCS-4 ones, so they
    // are refused.
    return password.toUcs4().size() < kMinimumPasswordLength
               ? QStringLiteral("لا يمكن ان تكون كلمة السر اقل من 6 ارقام ")
               : QString();
}

QString AccountRules::nameError(const QString& name) {
    return name.isEmpty() ? QStringLiteral("لا يمكن ان يكون الاسم فارغ") : QString();
}
