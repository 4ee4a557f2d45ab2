#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace dustline {

class Scene;

/// Whether a search looks at inactive objects too.
enum class Search { ActiveOnly, All };

/// A named thing in a scene: a transform and any number of components.
class SceneObject final : public Object {
public:
    /// Without a parent it goes to the top of the active scene.
    static SceneObject& Create(std::string name, Ref<Transform> parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// For this object and every active one below it.
    void SetLayerOfTree(int layer);
    /// A promise that it will not move, which lets the renderer batch it.
    bool IsStatic() const { return static_; }
    void SetStatic(bool isStatic) { static_ = isStatic; }

    bool ActiveSelf() const { return activeSelf_; }
    /// It and all its ancestors are active.
    bool Active() const { return active_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return transform_; }
    Ref<SceneObject> Parent() const;
    /// A direct child by name, active or not; "A/B" goes deeper.
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// This object, then its descendants depth-first.
    std::vector<SceneObject*> Tree(Search search = Search::ActiveOnly);
    /// Null for the objects inside a template.
    Scene* GetScene() const;

    /// On an active object, the component comes to life before this returns.
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(std::make_unique<T>()));
    }
    Component& Add(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// The first component of a class or interface; empty when there is none.
    template <class T>
    Ref<T> Get() const {
        if constexpr (std::is_same_v<T, Transform>) return transform_;
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) return Ref<T>(found, *component);
        }
        return nullptr;
    }
    /// On this object, else depth-first below it.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        if (Ref<T> found = Get<T>()) return found;
        for (const Transform* child : transform_.Children()) {
            if (search == Search::ActiveOnly && !child->Owner().activeSelf_) continue;
            if (Ref<T> found = child->Owner().GetInChildren<T>(search)) return found;
        }
        return nullptr;
    }
    /// On this object, else on its nearest ancestor that has one.
    template <class T>
    Ref<T> GetInParents() const {
        if (Ref<T> found = Get<T>()) return found;
        return transform_.parent_ ? transform_.parent_->Owner().GetInParents<T>() : nullptr;
    }
    /// On this object and depth-first below it.
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) {
        std::vector<Ref<T>> all;
        for (const SceneObject* object : Tree(search)) {
            for (const auto& component : object->components_) {
                if (T* found = dynamic_cast<T*>(component.get())) all.emplace_back(found, *component);
            }
        }
        return all;
    }

    /// Calls the handler of that name on every component of this object that has one.
    void SendMessage(std::string_view handler);
    /// The same on this object and then on each ancestor. No receiver is needed.
    void SendMessageUp(std::string_view handler);

private:
    friend class Transform;
    friend class World;
    explicit SceneObject(std::string name);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool static_ = false;
    bool activeSelf_ = true;
    bool active_ = false;
    bool dying_ = false;
    Scene* scene_ = nullptr;  // set on top-level objects only
    mutable Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Called on a new copy before any of its components comes to life: the place to name and pose it.
using Prepare = std::function<void(SceneObject&)>;

/// Copies an object with its children, under `parent` with the original's local pose. Described fields are copied,
/// and references into the original point into the copy. Its name gains "(Clone)".
SceneObject& Instantiate(const SceneObject& original, Ref<Transform> parent = nullptr, const Prepare& prepare = {});

/// At the end of the frame. An empty reference is passed over.
void Destroy(Ref<SceneObject> object);
void Destroy(Ref<Component> component);
/// References read as empty when this returns.
void DestroyNow(Ref<SceneObject> object);
void DestroyNow(Ref<Component> component);

}  // namespace dustline
