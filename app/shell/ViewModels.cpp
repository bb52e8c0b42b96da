/*
 * Holds the lazily filled registry: creation follows demand, while listing and release follow slot
 * order.
 */
#include "ViewModels.h"

#include <QJSEngine>

ViewModels& ViewModels::instance() {
    static ViewModels registry;
    return registry;
}

QObject* ViewModels::cppOwned(QObject* object) {
    // Otherwise the QML engine could delete an object its unique_ptr slot also deletes.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

QStringList ViewModels::created() const {
    QStringList names;
    for (const auto& slot : slots_)
        if (slot)
            names << QString::fromLatin1(slot->metaObject()->className());
    return names;
}

void ViewModels::releaseAll() {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        it->reset();
}
