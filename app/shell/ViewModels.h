#pragma once
#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include <QQmlEngine>

// A change-notifying view model. Screens that draw from it redraw on changed().
class ViewModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};

// The eight view models, registered in a fixed order, each created the first time something asks for
// it and kept for the rest of the run; released with the root, last registered first.
class ViewModels {
public:
    static constexpr std::array<const char*, 8> kOrder{
        "Customer",  "UpdateProvider", "ResetPasswordProvider", "RegisterProvider", "Debt",
        "Suppliers", "DebtSupp",       "LoginProvider"};

    static ViewModels& instance();

    template <typename T> static T* get() {
        return static_cast<T*>(instance().obtain(T::staticMetaObject.className(), [] { return new T; }));
    }
    // For QML singletons: the same instance, owned by C++.
    template <typename T> static T* forQml() { return static_cast<T*>(cppOwned(get<T>())); }

    // Names of the view models created so far, in registration order.
    QStringList created() const;
    // Releases every view model (end of run, tests).
    void releaseAll();

private:
    QObject* obtain(const char* className, const std::function<QObject*()>& make);
    static QObject* cppOwned(QObject* object);

    std::array<std::unique_ptr<QObject>, kOrder.size()> slots_;
};

// Declares the QML singleton factory of a view model class. The constructor is private: Qt 6.4
// builds a singleton with a public default constructor itself and ignores create().
#define LEDGORA_VIEW_MODEL(Class)                                                                            \
public:                                                                                                      \
    static Class* create(QQmlEngine*, QJSEngine*) {                                                          \
        return ViewModels::forQml<Class>();                                                                  \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    friend class ViewModels;                                                                                 \
    Class() = default;
