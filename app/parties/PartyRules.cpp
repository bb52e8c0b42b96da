/*
 * Gives a prompt when trimming leaves nothing of the name.
 */
#include "PartyRules.h"

QString PartyRules::nameWait(const QString& name) {
    return name.trimmed().isEmpty() ? QStringLiteral("اكتب الاسم أولا") : QString();
}
