#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace dustline {

class Injectable;
class Injector;

/// The part of `Inject` that does not depend on its type.
class InjectionSlot {
public:
    InjectionSlot(const InjectionSlot&) = delete;
    InjectionSlot& operator=(const InjectionSlot&) = delete;

protected:
    InjectionSlot(Injectable* owner, const std::type_info& type);
    /// Raises an error before injection, and once the context that owns the value has gone.
    void* Value() const;
    bool HasValue() const { return !value_.expired(); }

private:
    friend class Injector;
    const std::type_info& type_;
    std::weak_ptr<void> value_;
    void* address_ = nullptr;
    InjectionSlot* next_;
};

/// A member that the context fills in: `Inject<IPlayerModel> playerModel{this};`. Besides its own bindings, every
/// context offers its `Dispatcher` and its `ContextRoot`.
template <class T>
class Inject : public InjectionSlot {
public:
    explicit Inject(Injectable* owner) : InjectionSlot(owner, typeid(T)) {}

    T& operator*() const { return *static_cast<T*>(Value()); }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return HasValue(); }
};

/// Base of every class with `Inject` members.
class Injectable {
public:
    Injectable() = default;
    virtual ~Injectable() = default;
    Injectable(const Injectable&) = delete;
    Injectable& operator=(const Injectable&) = delete;

protected:
    /// After the members have been filled in.
    virtual void OnInjected() {}

private:
    friend class InjectionSlot;
    friend class Injector;
    InjectionSlot* slots_ = nullptr;
};

/// Hands out one instance per bound interface, made when it is first asked for.
class Injector {
public:
    Injector();
    ~Injector();

    template <class Interface, class Class = Interface>
    void BindSingleton() {
        Bind(typeid(Interface), []() -> Instance {
            auto made = std::make_shared<Class>();
            Injectable* injectable = nullptr;
            if constexpr (std::is_base_of_v<Injectable, Class>) injectable = made.get();
            return {std::shared_ptr<Interface>(made), injectable};
        });
    }
    /// `value` stays its owner's, and must outlive the injector.
    template <class Interface>
    void BindValue(Interface& value) {
        Bind(typeid(Interface), [&value]() -> Instance { return {std::shared_ptr<Interface>(&value, [](auto*) {})}; });
    }

    template <class Interface>
    Interface& Get() {
        return *static_cast<Interface*>(Resolve(typeid(Interface), typeid(Injector)).get());
    }
    template <class Interface>
    Interface* TryGet() {
        return CanResolve(typeid(Interface)) ? &Get<Interface>() : nullptr;
    }

    /// A missing binding raises an error that names both types.
    void InjectInto(Injectable& target);
    /// Whether any of the target's members holds a value that this injector made or was given.
    bool Supplies(const Injectable& target) const;

private:
    friend class Context;
    struct Instance {
        std::shared_ptr<void> value;
        Injectable* injectable = nullptr;
    };
    struct Binding;

    void Bind(const std::type_info& type, std::function<Instance()> make);
    /// Offers a binding to every other injector.
    void Share(const std::type_info& type);
    Binding* FindBinding(const std::type_info& type);
    bool CanResolve(const std::type_info& type);
    std::shared_ptr<void> Resolve(const std::type_info& type, const std::type_info& asker);

    std::vector<std::unique_ptr<Binding>> bindings_;
};

}  // namespace dustline
