#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Signal.h"

namespace dustline {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    /// Its place in the project's scene list; -1 when it is not listed.
    int BuildIndex() const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }

private:
    friend class World;
    std::string name_;
    std::vector<SceneObject*> roots_;
};

enum class LoadMode { Alone, Additive };

/// Loading and unloading wait for the start of the next frame, and happen in the order asked for.
namespace Scenes {

/// Opens "<name>.scene.json" from the top of a loaded bundle, or from "Scenes/" in the resources.
void Load(std::string name, LoadMode mode = LoadMode::Alone);
void Unload(std::string name);
bool CanLoad(std::string_view name);

/// After a scene's objects have come to life.
Signal<const Scene&, LoadMode>& Loaded();
/// With the scene's name and the cause, which has been logged.
Signal<const std::string&, const std::string&>& LoadFailed();

/// The scene that was last loaded alone.
Scene& Active();
std::vector<Scene*> All();
Scene* Named(std::string_view name);
/// Makes the object a top-level one that survives every load.
void KeepAcrossLoads(SceneObject& object);

// Searches see active objects only, scene by scene and depth-first.
Ref<SceneObject> Find(std::string_view name);
Ref<SceneObject> FindWithTag(std::string_view tag);
/// The top-level objects of every scene, active or not.
std::vector<SceneObject*> Roots();

template <class T>
Ref<T> FindComponent() {
    for (const SceneObject* root : Roots()) {
        if (Ref<T> found = root->Active() ? root->GetInChildren<T>() : nullptr) return found;
    }
    return nullptr;
}

template <class T>
std::vector<Ref<T>> FindComponents() {
    std::vector<Ref<T>> all;
    for (SceneObject* root : Roots()) {
        if (!root->Active()) continue;
        for (const Ref<T>& found : root->GetAllInChildren<T>()) all.push_back(found);
    }
    return all;
}

/// Live objects in all scenes, active or not.
int ObjectCount();

/// Suspends the game behind `overlay`, as when another app comes to the front: the game loses focus, its time stops,
/// and only what lies within the overlay is updated. It ends when the overlay is destroyed.
void SuspendBehind(SceneObject& overlay);
bool Suspended();
/// True for an object that a suspension holds still.
bool IsSuspended(const SceneObject& object);

}  // namespace Scenes
}  // namespace dustline
