#include "Fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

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
        if (weights == TajawalWeights::Drawn && !weight.drawn)
            continue;
        // Registered from the bytes where they lie in the library (the fonts are stored uncompressed):
        // registered by their path instead, each font would be read into a copy on the heap, and
        // again for every face drawn with it.
        const QResource resource(
            QStringLiteral(":/Ledgora/fonts/Tajawal_%1.ttf").arg(QLatin1String(weight.name)));
        const QByteArray data = !resource.isValid() ? QByteArray()
                                : resource.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                              static_cast<qsizetype>(resource.size()))
                                    : resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            failed << QLatin1String(weight.name);
    }
    return failed;
}
