/*
 * Walks a fixed table of Tajawal weights, loads those in the requested group from the embedded
 * resources and collects the names that fail.
 */
#include "Fonts.h"

#include <QFontDatabase>

QStringList registerTajawal(TajawalWeights weights) {
    struct Weight {
        const char* name;
        bool drawn;
    };
    static const Weight kWeights[] = {{"200ExtraLight", false}, {"300Light", false}, {"400Regular", true},
                                      {"500Medium", true},      {"700Bold", true},   {"800ExtraBold", false},
                                      {"900Black", false}};
    QStringList failed;
    for (const auto& weight : kWeights) {
        // All matches neither test, so nothing is skipped: Drawn loads 400, 500 and 700, Others
        // the remaining four.
        if ((weights == TajawalWeights::Drawn && !weight.drawn) ||
            (weights == TajawalWeights::Others && weight.drawn))
            continue;
        const QString path = QStringLiteral(":/Ledgora/fonts/Tajawal_%1.ttf").arg(QLatin1String(weight.name));
        // A negative id means the font was not loaded; the loop goes on, so one failure does not
        // hold back the other weights.
        if (QFontDatabase::addApplicationFont(path) < 0)
            failed << QLatin1String(weight.name);
    }
    return failed;
}
