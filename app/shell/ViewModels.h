#pragma once
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>

// A change-notifying view model. Screens that draw from it redraw on changed().
class ViewModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};

class Customer;
class UpdateProvider;
class ResetPasswordProvider;
class RegisterProvider;
class Debt;
class Suppliers;
class DebtSupp;
class LoginProvider;

template <typename... T> struct TypeList { static constexpr std::size_t size = sizeof...(T); };

// The eight view models, in their fixed registration order, each created the first time something
// asks for it and kept until the root goes away (MyApp's destructor releases them, last registered
// first). Asking for a class that is not in Order does not compile.
class ViewModels {
public:
    using Order = TypeList<Customer, UpdateProvider, ResetPasswordProvider, RegisterProvider, Debt, Suppliers,
                           DebtSupp, LoginProvider>;

    // The one constructor of a view model takes this key, which only the registry can make.
    class Key {
        friend class ViewModels;
        Key() = default;
    };

    static ViewModels& instance();

    template <typename T> static T* get() {
        auto& slot = instance().slots_[indexOf<T>(Order{})];
        if (!slot)
            slot.reset(new T(Key{}));
        return static_cast<T*>(slot.get());
    }
    // For QML singletons: the same instance, owned by C++.
    template <typename T> static T* forQml() { return static_cast<T*>(cppOwned(get<T>())); }

    // Class names of the view models created so far, in registration order.
    QStringList created() const;
    // Releases every view model, last registered first (the root going away, tests).
    void releaseAll();

private:
    template <typename T, typename... L> static constexpr std::size_t indexOf(TypeList<L...>) {
        static_assert((std::is_same_v<T, L> || ...),
                      "not a registered view model: add it to ViewModels::Order");
        std::size_t index = 0;
        (void)((std::is_same_v<T, L> ? false : (++index, true)) && ...);
        return index;
    }
    static QObject* cppOwned(QObject* object);

    // One slot per class of Order: a view model added there has its slot.
    std::array<std::unique_ptr<QObject>, Order::size> slots_;
};

// Declares a view model's QML singleton factory and its one constructor (taking the registry's key,
// so only the registry builds it; Qt 6.4 would build a default-constructible singleton itself and
// ignore create()). Put it after QML_SINGLETON; the class continues in a public section.
#define LEDGORA_VIEW_MODEL(Class)                                                                            \
public:                                                                                                      \
    explicit Class(ViewModels::Key) {}                                                                       \
    static Class* create(QQmlEngine*, QJSEngine*) {                                                          \
        return ViewModels::forQml<Class>();                                                                  \
    }
