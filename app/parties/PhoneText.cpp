/*
 * Gives QML the phone formatting of bidi::phone, adding nothing of its own.
 */
#include "PhoneText.h"

#include "core/BidiText.h"

QString PhoneText::shown(const QString& phone) {
    return bidi::phone(phone);
}
