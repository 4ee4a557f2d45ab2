/*
 * Carries scene objects and their components from creation through the frame steps to destruction,
 * all on one shared State. RefreshActive works out which objects are active and hands the
 * components of those that woke to BringToLife, which creates and enables them. Enabled components
 * then wait in firstFrames, and CallStep lets no step through until a flush has given them their
 * first frame. Callbacks can change the very lists being walked, so loops go by index, swap the
 * list out or hold Ref entries. Destroyed objects and components stay in memory until EndFrame,
 * which keeps pointers on the call stack valid.
 */
#include "engine/scene/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

PerRun<World::Internals::State> state;

constexpr std::string_view kFirstSceneName = "Untitled";

/// Runs one kind of step on the components listed for it; those whose step is the default drop out of the list.
template <class Step>
void RunSteps(std::vector<Ref<Component>>& list, unsigned bit, Step step) {
    // The count is fixed before the first call, so a component that joins during the pass has its
    // first step in the next one. Access is by index because such an addition can move the list's
    // storage.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i].Get();
        // Checked just before each call, so a component that an earlier one disabled in this pass
        // is skipped. It stays in the list and resumes once it runs again.
        if (!component || !component->Running() || Scenes::IsSuspended(component->Owner())) continue;
        step(*component, bit);
    }
    std::erase_if(list, [bit](const Ref<Component>& entry) {
        const Component* component = entry.Get();
        return !component || !World::Internals::HasStep(*component, bit);
    });
}

}  // namespace

World::Internals::State::State() {
    scenes.push_back(std::make_unique<Scene>(std::string(kFirstSceneName)));
    // Scenes are held by pointer, so this address stays good when the list of scenes grows. It
    // must be set anew whenever that scene is removed.
    active = scenes.back().get();
    kept = std::make_unique<Scene>("KeptAcrossLoads");
}

World::Internals::State::~State() = default;

World::Internals::State& World::Internals::Get() { return *state; }

std::string World::Internals::ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The demangled text comes from malloc
    // and is released with free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.find('<') == std::string::npos) {
        // Namespaces in lower case only arrange the code and are left out; one in capitals is part of the name, so
        // that "Garage::EditorCameraView" and "EditorCameraView" are two classes.
        std::size_t from = 0;
        // Each pass drops one leading part that does not start with a capital:
        // "dustline::Garage::EditorCameraView" loses "dustline::" and stops at "Garage". The
        // "(anonymous namespace)" part goes too, so classes of equal name in two such namespaces
        // share one name here.
        for (std::size_t colon; (colon = name.find("::", from)) != std::string::npos; from = colon + 2) {
            if (!std::isupper(static_cast<unsigned char>(name[from]))) continue;
            break;
        }
        name.erase(0, from);
    } else if (name.starts_with("dustline::")) {
        // A template's arguments can contain "::" themselves, so the name is not split; just the
        // 10 characters of the prefix are cut.
        name.erase(0, 10);
    }
    return name;
}

// Objects and their places.

SceneObject& World::Internals::NewObject(std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject& created = *object;
    // The map owns the object under its own address, which does not change when the map grows.
    Get().objects.emplace(&created, std::move(object));
    return created;
}

// The child must be unlinked first, or it would stand in two lists. It becomes the last sibling,
// and its scene_ stays null because only top-level objects carry one. Activity is not touched
// here: the caller runs RefreshActive once the links are final.
void World::Internals::Link(SceneObject& child, Transform& parent) {
    child.transform_.parent_ = &parent;
    parent.children_.push_back(&child.transform_);
    child.transform_.Invalidate();
}

// An object has a parent, or a scene, or neither, so at most one list holds it. The remaining
// siblings keep their order.
void World::Internals::Unlink(SceneObject& object) {
    Transform& transform = object.transform_;
    if (transform.parent_) {
        std::erase(transform.parent_->children_, &transform);
        transform.parent_ = nullptr;
    } else if (object.scene_) {
        std::erase(object.scene_->roots_, &object);
        object.scene_ = nullptr;
    }
    transform.Invalidate();
}

void World::Internals::AttachToScene(SceneObject& root, Scene& scene) {
    root.scene_ = &scene;
    scene.roots_.push_back(&root);
}

Scene& World::Internals::CreationScene() {
    State& world = Get();
    if (world.loading) return *world.loading;
    return *world.active;
}

// Life.

void World::Internals::RefreshActive(SceneObject& start) { RefreshActive(std::vector<SceneObject*>{&start}); }

void World::Internals::RefreshActive(const std::vector<SceneObject*>& starts) {
    // Every flag is set before any component hears of it, so that searches made by a callback see all of it.
    std::vector<SceneObject*> woke, slept;
    auto visit = [&](auto& self, SceneObject& object, bool parentActive) -> void {
        const bool active = object.activeSelf_ && parentActive && !object.dying_;
        // A child's activity depends on its own flags and its parent's activity, so nothing below
        // can differ when this object's has not changed.
        if (active == object.active_) return;  // the subtree below keeps its state too
        object.active_ = active;
        (active ? woke : slept).push_back(&object);
        for (Transform* child : object.transform_.children_) self(self, child->Owner(), active);
    };
    for (SceneObject* start : starts) {
        const Transform* parent = start->transform_.parent_;
        // A top-level object counts as active only inside a scene, which keeps template trees
        // asleep whatever their own flags say.
        visit(visit, *start, parent ? parent->Owner().active_ : start->scene_ != nullptr);
    }

    for (SceneObject* object : slept) {
        auto& components = object->components_;
        // Indexed, and the size read each time, because a callback may add components to this
        // object.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            if (component.running_) Disable(component);
            // Routines stop even on components that were not running. The transform is not in
            // components_ and needs its own call below.
            Routines::StopAll(component);
        }
        Routines::StopAll(object->transform_);
    }
    // The batch holds back OnAssembled until every object that woke has had its components
    // created.
    BeginBatch();
    for (SceneObject* object : woke) {
        auto& components = object->components_;
        // Activity is tested before each component, because a callback of an earlier one may put
        // the object back to sleep.
        for (std::size_t i = 0; i < components.size() && object->active_; ++i) BringToLife(*components[i]);
    }
    EndBatch();
}

void World::Internals::BeginBatch() { ++Get().batchDepth; }

void World::Internals::EndBatch() {
    State& world = Get();
    if (--world.batchDepth > 0) return;
    // The list is swapped out before it is walked, since OnAssembled may create components that
    // are added to it. Rounds go on until none are left.
    while (!world.assembling.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(world.assembling);
        for (const Ref<Component>& entry : batch) {
            if (Component* component = entry.Get()) Guarded([&] { component->OnAssembled(); });
        }
    }
}

void World::Internals::BringToLife(Component& component) {
    if (component.dying_ || !component.owner_->active_) return;
    State& world = Get();
    if (!component.created_) {
        // Set before the callbacks, so that a nested call during OnCreate cannot create the
        // component twice. Creation happens once in a component's life, while enabling can repeat.
        component.created_ = true;
        const Ref<Component> entry(component);
        if (component.steps_ & Component::kPhysicsStepBit) world.physicsSteps.push_back(entry);
        if (component.steps_ & Component::kUpdateBit) world.updates.push_back(entry);
        if (component.steps_ & Component::kLateUpdateBit) world.lateUpdates.push_back(entry);
        Guarded([&] { component.OnLifeEvent(Component::LifeEvent::Created); });
        Guarded([&] { component.OnCreate(); });
        // Assembly comes with the end of the outermost batch, so this needs an open batch or a
        // later one to drain the list.
        world.assembling.push_back(entry);
    }
    // All conditions are tested again because OnCreate may have disabled, destroyed or already
    // enabled the component, or put its object to sleep.
    if (component.enabled_ && !component.running_ && !component.dying_ && component.owner_->active_) Enable(component);
}

void World::Internals::Enable(Component& component) {
    // Set before the callbacks, so that one which puts the object to sleep finds the component
    // running and disables it.
    component.running_ = true;
    Guarded([&] { component.OnLifeEvent(Component::LifeEvent::Enabled); });
    Guarded([&] { component.OnEnable(); });
    // Switching a component off and on before its first frame lists it twice; the flush skips the
    // second entry because started_ is set by then.
    if (!component.started_) Get().firstFrames.emplace_back(component);
}

void World::Internals::Disable(Component& component) {
    // Cleared first, so that a nested pass over the same object does not disable the component
    // again.
    component.running_ = false;
    Guarded([&] { component.OnLifeEvent(Component::LifeEvent::Disabled); });
    Guarded([&] { component.OnDisable(); });
}

void World::Internals::FlushFirstFrames() {
    State& world = Get();
    std::vector<Ref<Component>> held;
    // Repeats until the list is empty, so components enabled by an OnFirstFrame get theirs in the
    // same flush.
    while (!world.firstFrames.empty()) {
        std::vector<Ref<Component>> due;
        due.swap(world.firstFrames);
        for (const Ref<Component>& entry : due) {
            Component* component = entry.Get();
            // An entry that is not running is dropped for good; Enable lists the component again
            // if it has still not started.
            if (!component || component->started_ || !component->running_) continue;
            if (Scenes::IsSuspended(component->Owner())) {
                // Suspended components are set aside and listed again after the loop. Put straight
                // back into firstFrames, they would keep the loop from ending.
                held.push_back(entry);
                continue;
            }
            component->started_ = true;
            Guarded([&] { component->OnLifeEvent(Component::LifeEvent::FirstFrame); });
            Guarded([&] { component->OnFirstFrame(); });
        }
    }
    world.firstFrames = std::move(held);
}

bool World::Internals::HasStep(const Component& component, unsigned bit) { return (component.steps_ & bit) != 0; }

void World::Internals::CallStep(Component& component, unsigned bit) {
    // A component created during Update is skipped until a flush. LateUpdate begins with one, so
    // unless suspended it gets OnFirstFrame and OnLateUpdate in that frame, and its first OnUpdate
    // in the next.
    if (!component.started_) return;
    Guarded([&] {
        if (bit == Component::kPhysicsStepBit) component.OnPhysicsStep();
        if (bit == Component::kUpdateBit) component.OnUpdate();
        if (bit == Component::kLateUpdateBit) component.OnLateUpdate();
    });
}

// Destruction.

void World::Internals::DestroyNow(SceneObject& object) {
    if (object.dying_) return;
    State& world = Get();
    const std::vector<SceneObject*> tree = object.Tree(Search::All);
    // The whole tree is marked before any callback runs, so a callback that destroys a member
    // again returns at once. Disabling and destroying are separate passes: each component that was
    // running is disabled before the first OnDestroy, with the tree still linked.
    for (SceneObject* member : tree) member->dying_ = true;
    for (SceneObject* member : tree) {
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            if (member->components_[i]->running_) Disable(*member->components_[i]);
        }
    }
    for (SceneObject* member : tree) {
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            if (component.dying_) continue;
            component.dying_ = true;
            // A component that never came to life had no OnCreate and so gets no OnDestroy.
            if (!component.created_) continue;
            Guarded([&] { component.OnLifeEvent(Component::LifeEvent::Destroyed); });
            Guarded([&] { component.OnDestroy(); });
        }
    }
    // Only the top of the tree is cut loose; the links inside it stay until the memory is freed.
    Unlink(object);
    for (SceneObject* member : tree) {
        member->active_ = false;
        Routines::StopAll(member->transform_);
        Retire(member->transform_);
        for (const auto& component : member->components_) {
            Routines::StopAll(*component);
            Retire(*component);
        }
        Retire(*member);
        if (auto found = world.objects.find(member); found != world.objects.end()) {
            // Ownership moves to the dead list instead of ending here, because the call may come
            // from a callback of this very object.
            world.deadObjects.push_back(std::move(found->second));
            world.objects.erase(found);
        }
    }
}

void World::Internals::DestroyNow(Component& component) {
    if (dynamic_cast<Transform*>(&component)) throw Error("A Transform goes only with its object");
    if (component.dying_) return;
    if (component.running_) Disable(component);
    component.dying_ = true;
    if (component.created_) {
        Guarded([&] { component.OnLifeEvent(Component::LifeEvent::Destroyed); });
        Guarded([&] { component.OnDestroy(); });
    }
    Routines::StopAll(component);
    Retire(component);
    auto& components = component.owner_->components_;
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const auto& owned) { return owned.get() == &component; });
    if (found == components.end()) return;
    // Kept until EndFrame for the same reason: a component may destroy itself from its own
    // callback.
    Get().deadComponents.push_back(std::move(*found));
    components.erase(found);
}

// Focus.

void World::Internals::UpdateFocus() {
    State& world = Get();
    // With the device focused and the game suspended this is false, so losing the device's focus
    // during a suspension raises no second call.
    const bool focused = world.deviceFocus && !Scenes::Suspended();
    if (focused == world.toldFocus) return;
    // Stored before the callbacks, so that Focused() already gives the new answer inside
    // OnFocusChanged.
    world.toldFocus = focused;
    // Listeners are collected first because a callback may change the trees being walked; those
    // destroyed meanwhile are skipped.
    std::vector<Ref<Component>> listeners;
    for (SceneObject* root : Scenes::Roots()) {
        if (!root->Active()) continue;
        for (SceneObject* object : root->Tree()) {
            for (const auto& component : object->Components()) {
                if (component->Running()) listeners.emplace_back(*component);
            }
        }
    }
    for (const Ref<Component>& entry : listeners) {
        if (Component* component = entry.Get()) Guarded([&] { component->OnFocusChanged(focused); });
    }
}

void World::SetFocus(bool focused) {
    Internals::Get().deviceFocus = focused;
    Internals::UpdateFocus();
}

bool World::Focused() { return Internals::Get().toldFocus; }

// The frame.

void World::BeginFrame() {
    Internals::State& world = Internals::Get();
    std::vector<Internals::SceneRequest> requests;
    // Requests added while these are carried out wait for the next frame.
    requests.swap(world.requests);
    for (const Internals::SceneRequest& request : requests) {
        if (request.load) {
            Internals::LoadScene(request.name, request.mode);
        } else {
            Internals::UnloadScene(request.name);
        }
    }
    Internals::UpdateFocus();
    Internals::FlushFirstFrames();
}

void World::PhysicsStep() {
    Internals::FlushFirstFrames();
    RunSteps(Internals::Get().physicsSteps, Component::kPhysicsStepBit, Internals::CallStep);
}

void World::Update() {
    Internals::FlushFirstFrames();
    RunSteps(Internals::Get().updates, Component::kUpdateBit, Internals::CallStep);
}

void World::LateUpdate() {
    Internals::FlushFirstFrames();
    RunSteps(Internals::Get().lateUpdates, Component::kLateUpdateBit, Internals::CallStep);
    // What came to life in the late update still has its first frame before drawing.
    Internals::FlushFirstFrames();
}

void World::EndFrame() {
    Internals::State& world = Internals::Get();
    // The size is read on each turn, so objects marked by a callback in this loop are destroyed in
    // the same pass. One marked during the component loop below waits for the next EndFrame.
    for (std::size_t i = 0; i < world.pendingObjects.size(); ++i) {
        if (SceneObject* object = world.pendingObjects[i].Get()) Internals::DestroyNow(*object);
    }
    world.pendingObjects.clear();
    for (std::size_t i = 0; i < world.pendingComponents.size(); ++i) {
        if (Component* component = world.pendingComponents[i].Get())
            Guarded([&] { Internals::DestroyNow(*component); });
    }
    world.pendingComponents.clear();
    // Freeing may run destructors that destroy more, so take the lists first.
    while (!world.deadObjects.empty() || !world.deadComponents.empty()) {
        // Both lists are freed at the end of each round, components first because locals go in
        // reverse order, so a separately destroyed component goes before its owner.
        auto objects = std::move(world.deadObjects);
        auto components = std::move(world.deadComponents);
        world.deadObjects.clear();
        world.deadComponents.clear();
    }
}

void World::Clear() {
    if (!state.IfCreated()) return;
    Internals::State& world = Internals::Get();
    world.requests.clear();
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : Scenes::Roots()) roots.emplace_back(*root);
    // Held as references because destroying one root may destroy another through its callbacks.
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get()) Internals::DestroyNow(*object);
    }
    // What is left lies in no scene: the trees of templates.
    while (!world.objects.empty()) {
        SceneObject* object = world.objects.begin()->second.get();
        while (object->Parent()) object = object->Parent().Get();
        Internals::DestroyNow(*object);
        // DestroyNow does nothing for an object that is already dying, so an entry still in the
        // map is moved out here; otherwise the loop would not end.
        if (auto left = world.objects.find(object); left != world.objects.end()) {
            world.deadObjects.push_back(std::move(left->second));
            world.objects.erase(left);
        }
    }
    Routines::Clear();
    world.pendingObjects.clear();
    world.pendingComponents.clear();
    EndFrame();
    // The scenes go only after the objects, because Unlink still writes to the root list of an
    // object's scene.
    world.scenes.clear();
    world.scenes.push_back(std::make_unique<Scene>(std::string(kFirstSceneName)));
    world.active = world.scenes.back().get();
    world.kept = std::make_unique<Scene>("KeptAcrossLoads");
    // The remaining entries refer to components that are gone, so the lists start empty with the
    // new scene.
    world.physicsSteps.clear();
    world.updates.clear();
    world.lateUpdates.clear();
    world.firstFrames.clear();
    world.assembling.clear();
    world.overlay = nullptr;
    world.toldFocus = world.deviceFocus = true;
}

}  // namespace dustline
