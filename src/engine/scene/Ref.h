#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace dustline {

class Object;

/// Names an object for as long as it lives, and nothing afterwards.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    /// Null once the object is destroyed.
    Object* Resolve() const;
    bool operator==(const ObjectId&) const = default;
};

/// What a `Ref` can point at: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    bool Alive() const { return id_.Resolve() != nullptr; }

protected:
    /// Empties every reference to this object. Its memory stays valid until the frame ends.
    void Retire();

private:
    ObjectId id_;
};

[[noreturn]] void RaiseEmptyReference(const char* where);

/// A checked reference: it reads as empty once its object is destroyed, and using it then raises an error.
/// Keep these in members; a plain reference or pointer is good only until the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), id_(object ? object->Id() : ObjectId()) {}
    Ref(T& object) : Ref(&object) {}
    /// For an interface that `owner` implements.
    Ref(T* part, const Object& owner) : object_(part), id_(owner.Id()) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : object_(other.Get()), id_(other.Id()) {}

    /// Null when empty.
    T* Get() const { return id_.Resolve() ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const {
        if (!id_.Resolve()) RaiseEmptyReference(__PRETTY_FUNCTION__);
        return *object_;
    }
    T* operator->() const { return &**this; }
    ObjectId Id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* object_ = nullptr;
    ObjectId id_;
};

}  // namespace dustline
