#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Enums.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/HandlerCall.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

/// What a field needs while it is read from a template.
class FieldSource {
public:
    /// The object that a reference names; raises an error when there is none.
    virtual SceneObject& FindObject(std::string_view path) const = 0;

protected:
    ~FieldSource() = default;
};

/// What a field needs while it is copied.
class CopyMap {
public:
    /// The copy of `original`, or null when it lies outside what is being copied.
    virtual Object* CopyOf(ObjectId original) const = 0;

protected:
    ~CopyMap() = default;
};

struct FieldType {
    void (*read)(void* field, const Json& value, const FieldSource& source);
    void (*copy)(void* field, const void* original, const CopyMap& copies);
    int floats;  // how many floats the field consists of, if it can be animated; else 0
    const std::type_info* type;
};

template <class T>
struct FieldTraits;

/// Collects what `Describe` lists. A field may be a bool, a number, a text, an enum (by name), a vector, a colour, a
/// `LayerMask`, a `HandlerCall`, `Json`, a `Ref`, a `std::shared_ptr` to an asset, a record with a `Describe` of its
/// own, or a `std::vector` of any of these.
class Members {
public:
    struct FieldEntry {
        std::string_view name;
        void* address;
        const FieldType* type;
    };

    Members() = default;
    /// Also looks for one handler of `component`.
    Members(Component& component, std::string_view handlerName) : component_(&component), wanted_(handlerName) {}

    template <class T>
    void Field(std::string_view name, T& field) {
        static constexpr FieldType kType{[](void* to, const Json& value, const FieldSource& source) {
                                             FieldTraits<T>::Read(*static_cast<T*>(to), value, source);
                                         },
                                         [](void* to, const void* from, const CopyMap& copies) {
                                             FieldTraits<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from),
                                                                  copies);
                                         },
                                         kFloats<T>, &typeid(T)};
        Add({name, &field, &kType});
    }

    /// A method that buttons, animation events and messages call by name.
    template <class C>
    void Handler(std::string_view name, void (C::*method)()) {
        if (name == wanted_)
            handler_ = [self = static_cast<C*>(component_), method](const Json&) { (self->*method)(); };
    }
    /// The same with one argument: a bool, a number, a text or an enum.
    template <class C, class Argument>
    void Handler(std::string_view name, void (C::*method)(Argument)) {
        if (name != wanted_) return;
        handler_ = [self = static_cast<C*>(component_), method](const Json& value) {
            std::decay_t<Argument> argument{};
            FieldTraits<std::decay_t<Argument>>::Read(argument, value);
            (self->*method)(argument);
        };
    }

    const std::vector<FieldEntry>& Fields() const { return fields_; }
    const FieldEntry* FindField(std::string_view name) const;
    const std::function<void(const Json&)>& FoundHandler() const { return handler_; }

    /// Sets the fields that the JSON object names; an unknown name raises an error.
    void Read(const Json& values, const FieldSource& source) const;
    /// `original` lists the same fields.
    void CopyFrom(const Members& original, const CopyMap& copies) const;

private:
    template <class T>
    static constexpr int kFloats = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                                           std::is_same_v<T, Vec4> || std::is_same_v<T, Color>
                                       ? sizeof(T) / (sizeof(float))
                                       : 0;

    void Add(const FieldEntry& field);

    Component* component_ = nullptr;
    std::string_view wanted_;
    std::vector<FieldEntry> fields_;
    std::function<void(const Json&)> handler_;
};

/// Fills a record that has a `Describe`, and holds no references, from JSON.
void ReadFields(const Members& members, const Json& values);
template <class T>
void ReadRecord(T& record, const Json& values) {
    Members members;
    record.Describe(members);
    ReadFields(members, values);
}

void ReadValue(bool& field, const Json& value);
void ReadValue(short& field, const Json& value);
void ReadValue(int& field, const Json& value);
void ReadValue(float& field, const Json& value);
void ReadValue(double& field, const Json& value);
void ReadValue(std::string& field, const Json& value);
void ReadValue(Vec2& field, const Json& value);
void ReadValue(Vec3& field, const Json& value);
void ReadValue(Vec4& field, const Json& value);
void ReadValue(Quat& field, const Json& value);  // Euler angles
void ReadValue(Color& field, const Json& value);
void ReadValue(LayerMask& field, const Json& value);
void ReadValue(Json& field, const Json& value);

template <class E>
requires std::is_enum_v<E>
void ReadValue(E& field, const Json& value) {
    const auto named = value.IsText() ? ParseEnum<E>(value.AsText()) : static_cast<E>(value.AsInt());
    if (!named) throw Error("\"{}\" is not one of its values", value.AsText());
    field = *named;
}

/// Plain values: any type with a `ReadValue`.
template <class T>
struct FieldTraits {
    static void Read(T& field, const Json& value) { ReadValue(field, value); }
    static void Read(T& field, const Json& value, const FieldSource&) { ReadValue(field, value); }
    static void Copy(T& field, const T& original, const CopyMap&) { field = original; }
};

template <class T>
requires requires(T& record, Members& members) { record.Describe(members); }
struct FieldTraits<T> {
    static Members Of(const T& record) {
        Members members;
        const_cast<T&>(record).Describe(members);
        return members;
    }
    static void Read(T& field, const Json& value, const FieldSource& source) { Of(field).Read(value, source); }
    static void Copy(T& field, const T& original, const CopyMap& copies) { Of(field).CopyFrom(Of(original), copies); }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(Ref<T>& field, const Json& value, const FieldSource& source) {
        field = nullptr;
        if (value.IsNull()) return;
        SceneObject& object = source.FindObject(value.AsText());
        if constexpr (std::is_same_v<T, SceneObject>) {
            field = object;
        } else {
            field = object.Get<T>();
            if (!field) throw Error("\"{}\" lacks the component that is asked for", value.AsText());
        }
    }
    static void Copy(Ref<T>& field, const Ref<T>& original, const CopyMap& copies) {
        Object* copy = copies.CopyOf(original.Id());
        field = copy ? Ref<T>(dynamic_cast<T*>(copy), *copy) : original;
    }
};

/// An asset's id; or, for a kind with `FromJson`, its definition in place.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& field, const Json& value, const FieldSource&) {
        if constexpr (requires { T::FromJson(value); }) {
            if (value.IsObject()) return void(field = T::FromJson(value));
        }
        field = value.IsNull() ? nullptr : Assets::Load<T>(value.AsText());
    }
    static void Copy(std::shared_ptr<T>& field, const std::shared_ptr<T>& original, const CopyMap&) {
        field = original;
    }
};

/// The array that `value` is, or that it names as "@id" of a ".list.json" asset.
const Json& ListOf(const Json& value);

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(std::vector<T>& field, const Json& value, const FieldSource& source) {
        const Json& list = ListOf(value);
        field.assign(list.Size(), T());
        for (std::size_t i = 0; i < field.size(); ++i) FieldTraits<T>::Read(field[i], list.Items()[i], source);
    }
    static void Copy(std::vector<T>& field, const std::vector<T>& original, const CopyMap& copies) {
        field.resize(original.size());
        for (std::size_t i = 0; i < field.size(); ++i) FieldTraits<T>::Copy(field[i], original[i], copies);
    }
};

template <>
struct FieldTraits<HandlerCall> {
    static void Read(HandlerCall& field, const Json& value, const FieldSource& source);
    static void Copy(HandlerCall& field, const HandlerCall& original, const CopyMap& copies);
};

}  // namespace dustline
