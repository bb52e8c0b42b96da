#include "BackendOverrides.h"

#include "ErrorLog.h"

#include <QStringList>

namespace backend {
namespace {

// The variable as it will be read, with control characters shown escaped so that no value can break
// the line or forge another one.
QString shown(const char* name, const QString& value) {
    QString text = QString::fromLatin1(name) + u'=';
    for (const QChar c : value) {
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            text += c;
    }
    return text;
}

} // namespace

QString overrideWarning() {
    QStringList inEffect;
    for (const char* name : {"LEDGORA_BACKEND_HOST", "LEDGORA_EXTRA_CA_FILE"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            inEffect << shown(name, value);
    }
    if (inEffect.isEmpty())
        return {};
    return QStringLiteral("warning: the backend settings are overridden by the environment (%1)")
        .arg(inEffect.join(QStringLiteral(", ")));
}

void warnAboutOverrides() {
    if (const QString line = overrideWarning(); !line.isEmpty())
        ErrorLog::write(line);
}

} // namespace backend
