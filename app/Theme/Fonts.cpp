#include "Fonts.h"

#include <QFontDatabase>

QStringList registerTajawal() {
    static const char* const kWeights[] = {"200ExtraLight", "300Light",     "400Regular", "500Medium",
                                           "700Bold",       "800ExtraBold", "900Black"};
    QStringList failed;
    for (const char* weight : kWeights) {
        const QString path = QStringLiteral(":/Ledgora/fonts/Tajawal_%1.ttf").arg(QLatin1String(weight));
        if (QFontDatabase::addApplicationFont(path) < 0)
            failed << QLatin1String(weight);
    }
    return failed;
}
