#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

// Shared by the scene module's sources only.
namespace dustline {

struct World::Internals {
    struct SceneRequest {
        bool load = true;  // else an unload
        std::string name;
        LoadMode mode = LoadMode::Alone;
    };

    struct State {
        State();
        ~State();

        std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects;  // every live one
        std::vector<std::unique_ptr<SceneObject>> deadObjects;                         // freed at the end of the frame
        std::vector<std::unique_ptr<Component>> deadComponents;
        std::vector<Ref<SceneObject>> pendingObjects;  // to destroy at the end of the frame
        std::vector<Ref<Component>> pendingComponents;

        std::vector<std::unique_ptr<Scene>> scenes;
        std::unique_ptr<Scene> kept;
        Scene* active = nullptr;
        Scene* loading = nullptr;  // while a scene comes to life, new top-level objects go into it
        std::vector<SceneRequest> requests;
        Signal<const Scene&, LoadMode> loaded;
        Signal<const std::string&, const std::string&> loadFailed;

        std::vector<Ref<Component>> physicsSteps, updates, lateUpdates;
        std::vector<Ref<Component>> firstFrames;
        std::vector<Ref<Component>> assembling;
        int batchDepth = 0;

        Ref<SceneObject> overlay;
        bool deviceFocus = true;
        bool toldFocus = true;  // what components were last told
    };

    static State& Get();

    /// A new object in no scene and below no parent; it is inactive until it is placed.
    static SceneObject& NewObject(std::string name);
    static void Link(SceneObject& child, Transform& parent);
    static void Unlink(SceneObject& object);
    static void AttachToScene(SceneObject& root, Scene& scene);
    /// Where a new top-level object goes.
    static Scene& CreationScene();

    /// Works out the object tree's activity again, and tells the components whose state changed.
    static void RefreshActive(SceneObject& object);
    static void RefreshActive(const std::vector<SceneObject*>& objects);
    static void BeginBatch();
    /// At the end of the outermost batch, components created in it are assembled.
    static void EndBatch();
    static void BringToLife(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void FlushFirstFrames();
    static bool HasStep(const Component& component, unsigned bit);
    static void CallStep(Component& component, unsigned bit);

    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    static void Retire(const Object& object);

    static void LoadScene(const std::string& name, LoadMode mode);
    static void UnloadScene(const std::string& name);
    static void UpdateFocus();

    /// A class's name without its namespace.
    static std::string ClassName(const std::type_info& type);
    static void SetEnabledFlag(Component& component, bool enabled) { component.enabled_ = enabled; }
    static void SetOwner(Component& component, SceneObject& owner) { component.owner_ = &owner; }
    static void SetPlacement(SceneObject& object, bool activeSelf, int layer) {
        object.activeSelf_ = activeSelf;
        object.layer_ = layer;
    }
    static std::vector<SceneObject*>& RootsOf(Scene& scene) { return scene.roots_; }
    static std::vector<std::unique_ptr<Component>>& ComponentsOf(SceneObject& object) { return object.components_; }
};

/// A layer written as its name or its number.
int LayerOf(const Json& value);

}  // namespace dustline
