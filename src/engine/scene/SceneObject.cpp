/*
 * Creates, copies, searches and destroys scene objects, and hands them components and messages.
 * `Create` and `Instantiate` both build an object, link it to a parent or a scene, and call
 * `RefreshActive` last. `Instantiate` copies in two passes: `CopyTree` makes all objects and
 * components and records which copy belongs to which original, then the fields are copied, with
 * references redirected through that record. `Destroy` only queues, while `DestroyNow` acts at
 * once.
 */
#include "engine/scene/SceneObject.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

using Internals = World::Internals;

constexpr int kLayerCount = 32;

// Tells a reference that was never set, which means no parent, from one whose object is gone,
// which is an error. The text imitates the compiler's, from which `RaiseEmptyReference` cuts out
// "Transform".
void CheckReference(const Ref<Transform>& parent) {
    if (parent.Id() != ObjectId() && !parent) RaiseEmptyReference("Ref [with T = Transform]");
}

/// The copies of one `Instantiate`, by the ids of their originals.
class Copies final : public CopyMap {
public:
    // Null for anything outside the copied tree and for components that were left out; a `Ref`
    // field then keeps pointing at the original.
    Object* CopyOf(ObjectId original) const override {
        const auto found = copies_.find(Key(original));
        return found == copies_.end() ? nullptr : found->second;
    }
    void Add(const Object& original, Object& copy) { copies_[Key(original.Id())] = &copy; }

private:
    // Slot 3 with generation 2 gives 3 * 2^32 + 2. The slot is widened before the shift, as a
    // 32-bit value cannot be shifted by 32.
    static std::uint64_t Key(ObjectId id) { return std::uint64_t(id.slot) << 32 | id.generation; }
    std::unordered_map<std::uint64_t, Object*> copies_;
};

struct CopiedComponent {
    Component* original;
    Component* copy;
};

// Fields are not copied yet, because a reference may name an object further on in the tree that
// has no copy so far.
SceneObject& CopyTree(const SceneObject& original, Transform* parent, Copies& copies,
                      std::vector<CopiedComponent>& components) {
    SceneObject& copy = Internals::NewObject(original.Name());
    copy.SetTag(original.Tag());
    Internals::SetPlacement(copy, original.ActiveSelf(), original.Layer());
    copy.SetStatic(original.IsStatic());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // The root gets no parent here; `Instantiate` places it once its fields are set.
    if (parent) Internals::Link(copy, *parent);
    copies.Add(original, copy);
    // The transform has an id of its own, so references to it need their own entry.
    copies.Add(from, to);

    for (const auto& component : original.Components()) {
        const ComponentTypes::Factory factory = ComponentTypes::Find(typeid(*component));
        if (!factory) continue;  // not registered: left out
        std::unique_ptr<Component> made = factory();
        Internals::SetOwner(*made, copy);
        Internals::SetEnabledFlag(*made, component->Enabled());
        copies.Add(*component, *made);
        // These pointers stay good after the move below, which passes on ownership but leaves the
        // component where it is.
        components.push_back({component.get(), made.get()});
        Internals::ComponentsOf(copy).push_back(std::move(made));
    }
    for (const Transform* child : from.Children()) CopyTree(child->Owner(), &to, copies, components);
    return copy;
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) { Internals::SetOwner(transform_, *this); }

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Ref<Transform> parent) {
    CheckReference(parent);
    SceneObject& object = Internals::NewObject(std::move(name));
    if (parent) {
        // A child starts on its parent's layer. Later changes to the parent's layer do not reach
        // it through this.
        object.layer_ = parent->Owner().layer_;
        Internals::Link(object, *parent);
    } else {
        Internals::AttachToScene(object, Internals::CreationScene());
    }
    Internals::RefreshActive(object);
    return object;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw Error("{} is no layer: layers run from 0 to 31", layer);
    layer_ = layer;
}

void SceneObject::SetLayerOfTree(int layer) {
    // The root comes first in `Tree`, so a bad number raises an error before any layer has
    // changed.
    for (SceneObject* object : Tree()) object->SetLayer(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Internals::RefreshActive(*this);
}

Ref<SceneObject> SceneObject::Parent() const {
    return transform_.parent_ ? Ref<SceneObject>(transform_.parent_->Owner()) : nullptr;
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const Ref<Transform> found = transform_.Find(path);
    return found ? Ref<SceneObject>(found->Owner()) : nullptr;
}

// Lists parents before their children, starting with this object even if it is inactive.
std::vector<SceneObject*> SceneObject::Tree(Search search) {
    std::vector<SceneObject*> tree;
    auto visit = [&](auto& self, SceneObject& object) -> void {
        tree.push_back(&object);
        for (const Transform* child : object.transform_.children_) {
            // Skipping an inactive child skips everything below it as well. The child's own flag
            // counts, so an inactive ancestor above this object does not empty the list.
            if (search == Search::All || child->Owner().activeSelf_) self(self, child->Owner());
        }
    };
    visit(visit, *this);
    return tree;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->transform_.parent_) root = &root->transform_.parent_->Owner();
    // Only the root's `scene_` is read, so the answer holds for the whole tree. It is null for a
    // tree that has not been placed, which `Instantiate` relies on.
    return root->scene_;
}

Component& SceneObject::Add(std::unique_ptr<Component> component) {
    if (!component) throw Error("No component to add to \"{}\"", name_);
    if (dynamic_cast<Transform*>(component.get())) throw Error("\"{}\" has its Transform already", name_);
    if (dying_) throw Error("\"{}\" is being destroyed: nothing can be added to it", name_);
    // Taken before the move, which leaves `component` null.
    Component& added = *component;
    Internals::SetOwner(added, *this);
    components_.push_back(std::move(component));
    // On an inactive object the component is only stored, not brought to life here.
    if (active_) {
        Internals::BeginBatch();
        Internals::BringToLife(added);
        Internals::EndBatch();
    }
    return added;
}

void SceneObject::SendMessage(std::string_view handler) {
    // A handler may add or destroy components, which would upset a loop over `components_`. Those
    // destroyed meanwhile read as null and are skipped, and those added do not get this message.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : components_) receivers.emplace_back(*component);
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (!component) continue;
        Guarded([&] {
            if (component->HasHandler(handler)) component->CallHandler(handler, Json());
        });
    }
}

void SceneObject::SendMessageUp(std::string_view handler) {
    // The parent is read after the object's handlers have run, so a handler that moves the object
    // changes the way up.
    for (Ref<SceneObject> object = *this; object; object = object->Parent()) object->SendMessage(handler);
}

SceneObject& Instantiate(const SceneObject& original, Ref<Transform> parent, const Prepare& prepare) {
    CheckReference(parent);
    Copies copies;
    std::vector<CopiedComponent> components;
    SceneObject& copy = CopyTree(original, nullptr, copies, components);
    try {
        // By now each copy is on record, so a reference between two objects of the tree leads to
        // the copy, whichever was made first.
        for (const CopiedComponent& pair : components) {
            Members from, to;
            pair.original->Describe(from);
            pair.copy->Describe(to);
            to.CopyFrom(from, copies);
        }
        copy.SetName(original.Name() + "(Clone)");
        // Runs after the fields are copied, so its changes last, and before `RefreshActive`.
        if (prepare) prepare(copy);
    } catch (...) {
        // The half-made copy is in no scene and the caller never receives it, so it has to go
        // here.
        Internals::DestroyNow(copy);
        throw;
    }
    // `prepare` may have placed the copy itself; it must not be in two places at once.
    if (copy.GetTransform().Parent() || copy.GetScene()) {
    } else if (parent) {
        Internals::Link(copy, *parent);
    } else {
        Internals::AttachToScene(copy, Internals::CreationScene());
    }
    Internals::RefreshActive(copy);
    return copy;
}

void Destroy(Ref<SceneObject> object) {
    // Nothing is destroyed yet, so the caller can go on using the object for now. An empty
    // reference is ignored.
    if (object) Internals::Get().pendingObjects.push_back(object);
}

void Destroy(Ref<Component> component) {
    if (!component) return;
    // Raised at the call rather than when the queue is worked through, so the error points to the
    // code that asked.
    if (dynamic_cast<Transform*>(component.Get())) throw Error("A Transform goes only with its object");
    Internals::Get().pendingComponents.push_back(component);
}

void DestroyNow(Ref<SceneObject> object) {
    if (object) Internals::DestroyNow(*object);
}

void DestroyNow(Ref<Component> component) {
    if (component) Internals::DestroyNow(*component);
}

}  // namespace dustline
