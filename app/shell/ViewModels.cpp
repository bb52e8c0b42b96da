#include "ViewModels.h"

#include <QJSEngine>
#include <cstring>

ViewModels& ViewModels::instance() {
    static ViewModels registry;
    return registry;
}

QObject* ViewModels::obtain(const char* className, const std::function<QObject*()>& make) {
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (std::strcmp(kOrder[i], className) == 0) {
            if (!slots_[i])
                slots_[i].reset(make());
            return slots_[i].get();
        }
    }
    qFatal("view model %s is not registered", className);
}

QObject* ViewModels::cppOwned(QObject* object) {
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

QStringList ViewModels::created() const {
    QStringList names;
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (slots_[i])
            names << QString::fromLatin1(kOrder[i]);
    return names;
}

void ViewModels::releaseAll() {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        it->reset();
}
