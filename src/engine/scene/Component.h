#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace dustline {

class Collider;
class Json;
class Members;
class SceneObject;
class Transform;
struct Collision;

/// A piece of behaviour or data on a scene object. An error raised in a callback is logged and ends that call alone.
/// A constructor only sets defaults: templates hold components that never come to life.
class Component : public Object {
public:
    enum class LifeEvent { Created, Enabled, FirstFrame, Disabled, Destroyed };

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    /// The owner's name.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object: between `OnEnable` and `OnDisable`.
    bool Running() const { return running_; }

    /// The routine ends when this component is destroyed or its object becomes inactive.
    RoutineHandle Run(Routine routine) { return Routines::Start(*this, std::move(routine)); }
    void StopRoutines() { Routines::StopAll(*this); }

    /// Lists the fields and handlers, once, for loading, copying, animation and button wiring.
    virtual void Describe(Members&) {}
    /// An animation has written to described fields.
    virtual void OnFieldsChanged() {}

    /// Calls the described handler of that name; false when there is none.
    bool CallHandler(std::string_view name, const Json& argument);
    bool HasHandler(std::string_view name);

    // Physics tells every component on the collider's object, and on the object of its body.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    /// Once, when its object is first active, even if the component is disabled. Fields are loaded by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after everything that was loaded or copied together with it has had `OnCreate`.
    virtual void OnAssembled() {}
    /// Once, before its first update, and before the frame in which it was enabled is drawn.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    /// Only after `OnCreate`.
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    /// For a base class that must follow the life cycle whatever its subclasses override. Comes before their callback.
    virtual void OnLifeEvent(LifeEvent) {}

private:
    friend class SceneObject;
    friend class World;

    // These defaults take the component off the step's list, so that one without the step costs nothing per frame.
    virtual void OnPhysicsStep() { steps_ &= ~kPhysicsStepBit; }
    virtual void OnUpdate() { steps_ &= ~kUpdateBit; }
    virtual void OnLateUpdate() { steps_ &= ~kLateUpdateBit; }

    static constexpr unsigned kPhysicsStepBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;

    SceneObject* owner_ = nullptr;
    unsigned steps_ = kPhysicsStepBit | kUpdateBit | kLateUpdateBit;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
};

/// The component classes that templates can name. A class that is not registered is left out of copies.
namespace ComponentTypes {

using Factory = std::unique_ptr<Component> (*)();
void Add(const std::type_info& type, Factory factory);
/// Null for an unknown class.
Factory Find(std::string_view name);
Factory Find(const std::type_info& type);
/// Every registered class name, in the order the classes registered.
std::vector<std::string> Names();
/// The name that templates use for a class, registered or not.
std::string NameOf(const std::type_info& type);

}  // namespace ComponentTypes

/// Registers a component under its class name. In its source file: `const Registered<CoinView> kCoinView;`
template <class T>
struct Registered {
    Registered() {
        ComponentTypes::Add(typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
};

}  // namespace dustline
