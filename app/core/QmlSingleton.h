#pragma once
#include <QJSEngine>
#include <QQmlEngine>

namespace ledgora {

// The key to a singleton's one constructor: only the class itself can make it.
template <typename T> class SingletonKey {
    friend T;
    SingletonKey() = default;
};

template <typename T> T* cppOwned(T* object) {
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace ledgora

// A process-wide object that C++ reaches through Class::instance() and every QML engine through the
// singleton factory create(): one instance, created at first use, owned by C++. Its one constructor
// takes a key that only the class can make (Qt 6.4 would build a default-constructible singleton
// itself and ignore create()). Put it after QML_SINGLETON; the class continues in a public section.
#define LEDGORA_QML_SINGLETON(Class)                                                                         \
public:                                                                                                      \
    explicit Class(ledgora::SingletonKey<Class>) {}                                                          \
    static Class* instance() {                                                                               \
        static Class* const one = new Class(ledgora::SingletonKey<Class>{});                                 \
        return one;                                                                                          \
    }                                                                                                        \
    static Class* create(QQmlEngine*, QJSEngine*) {                                                          \
        return ledgora::cppOwned(instance());                                                                \
    }
