/*
 * Loads and unloads scenes and searches the objects in them, all on the one world state behind
 * Internals::Get(). Load and Unload only queue a request; LoadScene and UnloadScene do the work
 * later. A load builds its objects from JSON through TemplateBuilder before it touches the scenes,
 * so a failed one leaves them as they were. Searches walk All(), which puts the kept scene after
 * the loaded ones.
 */
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

using Internals = World::Internals;

constexpr std::string_view kSceneExtension = ".scene.json";
constexpr std::string_view kFirstSceneName = "Untitled";

/// The scene's text: from the top of a loaded bundle, or else from the resources' "Scenes/".
std::optional<std::string> SceneText(const std::string& name) {
    const std::string file = name + std::string(kSceneExtension);
    // A file in a bundle hides one of the same name in the resources, and the first bundle that
    // has it wins. Bundles with an empty name are passed over.
    for (const std::shared_ptr<Bundle>& bundle : Bundle::Loaded()) {
        if (!bundle->Name().empty() && bundle->Has(file)) return bundle->Read(file);
    }
    if (Assets::Exists("Scenes/" + name, kSceneExtension)) return Assets::ReadFile("Scenes/" + file);
    return std::nullopt;
}

// Takes references before the first object goes, because destroying one changes the scene's list
// and may take another root with it; that one's reference then reads empty and is skipped.
void DestroyRoots(Scene& scene) {
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : scene.Roots()) roots.emplace_back(*root);
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get()) Internals::DestroyNow(*object);
    }
}

template <class Match>
Ref<SceneObject> FindActive(Match match) {
    for (SceneObject* root : Scenes::Roots()) {
        if (!root->Active()) continue;
        for (SceneObject* object : root->Tree()) {
            if (match(*object)) return *object;
        }
    }
    return nullptr;
}

}  // namespace

void Internals::LoadScene(const std::string& name, LoadMode mode) {
    State& world = Get();
    std::vector<SceneObject*> roots;
    std::string cause;
    try {
        const std::optional<std::string> text = SceneText(name);
        if (!text) throw Error("there is no {}{} in a loaded bundle or in the resources", name, kSceneExtension);
        const Json definition = Json::Parse(*text);
        if (!definition.IsObject() || !definition["objects"].IsArray()) throw Error("it holds no \"objects\" list");
        roots = TemplateBuilder::Build(definition["objects"], name + std::string(kSceneExtension));
    } catch (const std::exception& error) {
        cause = error.what();
    }
    if (!cause.empty()) {
        Log::Error("The scene \"{}\" could not be loaded: {}", name, cause);
        world.loadFailed.Emit(name, cause);
        return;
    }

    auto created = std::make_unique<Scene>(name);
    Scene& scene = *created;
    if (mode == LoadMode::Alone) {
        // The new scene is active first, so that whatever the old ones make as they go lands in it.
        std::vector<std::unique_ptr<Scene>> old;
        // The swap keeps the old scenes alive in `old` until their roots are gone, while
        // world.scenes already holds just the new one. The kept scene is not in this list, so its
        // objects survive.
        old.swap(world.scenes);
        world.scenes.push_back(std::move(created));
        world.active = &scene;
        for (const auto& replaced : old) DestroyRoots(*replaced);
    } else {
        world.scenes.push_back(std::move(created));
    }

    Scene* const outer = world.loading;
    world.loading = &scene;
    // All roots are attached before RefreshActive runs, so the scene's list of roots is complete
    // when the first component comes to life.
    for (SceneObject* root : roots) AttachToScene(*root, scene);
    RefreshActive(roots);
    world.loading = outer;
    world.loaded.Emit(scene, mode);
}

void Internals::UnloadScene(const std::string& name) {
    State& world = Get();
    const auto found = std::find_if(world.scenes.begin(), world.scenes.end(),
                                    [&](const auto& scene) { return scene->Name() == name; });
    if (found == world.scenes.end()) {
        Log::Warning("There is no scene \"{}\" to unload", name);
        return;
    }
    // Held by address from here on: adding a scene can move the vector's elements and leave
    // `found` stale, but the Scene itself stays where it is.
    Scene* const unloaded = found->get();
    if (world.active == unloaded) {
        const auto other = std::find_if(world.scenes.begin(), world.scenes.end(),
                                        [&](const auto& scene) { return scene.get() != unloaded; });
        if (other == world.scenes.end()) world.scenes.push_back(std::make_unique<Scene>(std::string(kFirstSceneName)));
        world.active = other != world.scenes.end() ? other->get() : world.scenes.back().get();
    }
    // Passes again over what its objects made as they went.
    for (int pass = 0; pass < 8 && !unloaded->Roots().empty(); ++pass) DestroyRoots(*unloaded);
    std::erase_if(world.scenes, [&](const auto& scene) { return scene.get() == unloaded; });
}

// Entries that are not text match nothing but still count: in ["Menu", 7, "Cave"] the scene Cave
// has index 2. Of two equal names the first is taken.
int Scene::BuildIndex() const {
    const Json& list = Application::Project()["scenes"];
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (list.Items()[i].IsText() && list.Items()[i].AsText() == name_) return static_cast<int>(i);
    }
    return -1;
}

namespace Scenes {

void Load(std::string name, LoadMode mode) { Internals::Get().requests.push_back({true, std::move(name), mode}); }

void Unload(std::string name) { Internals::Get().requests.push_back({false, std::move(name), LoadMode::Additive}); }

// Reads the text without parsing it, so true means that the file was found and read, not that its
// JSON will build.
bool CanLoad(std::string_view name) {
    try {
        return SceneText(std::string(name)).has_value();
    } catch (const std::exception&) {
        return false;  // a damaged bundle holds no scene that could be loaded
    }
}

Signal<const Scene&, LoadMode>& Loaded() { return Internals::Get().loaded; }

Signal<const std::string&, const std::string&>& LoadFailed() { return Internals::Get().loadFailed; }

Scene& Active() { return *Internals::Get().active; }

std::vector<Scene*> All() {
    std::vector<Scene*> all;
    for (const auto& scene : Internals::Get().scenes) all.push_back(scene.get());
    // Comes last, so Named prefers a loaded scene when the kept one has the same name.
    all.push_back(Internals::Get().kept.get());
    return all;
}

Scene* Named(std::string_view name) {
    for (Scene* scene : All()) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

// The object must leave its old parent or scene before it joins the kept one. Its activity is
// worked out anew at the end, since an inactive former parent no longer counts.
void KeepAcrossLoads(SceneObject& object) {
    Internals::Unlink(object);
    Internals::AttachToScene(object, *Internals::Get().kept);
    Internals::RefreshActive(object);
}

Ref<SceneObject> Find(std::string_view name) {
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        const std::string_view first = name.substr(0, slash), rest = name.substr(slash + 1);
        for (SceneObject* root : Roots()) {
            if (!root->Active()) continue;
            // A first name may occur more than once, so a miss goes on to the next match: for
            // "Lamp/Bulb/Glow" each active Lamp is tried with "Bulb/Glow". FindChild also returns
            // inactive objects, hence the last test.
            for (SceneObject* object : root->Tree()) {
                if (object->Name() != first) continue;
                if (Ref<SceneObject> found = object->FindChild(rest); found && found->Active()) return found;
            }
        }
        return nullptr;
    }
    return FindActive([&](const SceneObject& object) { return object.Name() == name; });
}

Ref<SceneObject> FindWithTag(std::string_view tag) {
    return FindActive([&](const SceneObject& object) { return object.Tag() == tag; });
}

std::vector<SceneObject*> Roots() {
    std::vector<SceneObject*> roots;
    for (Scene* scene : All()) roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
    return roots;
}

int ObjectCount() {
    int count = 0;
    for (SceneObject* root : Roots()) count += static_cast<int>(root->Tree(Search::All).size());
    return count;
}

// There is room for one overlay, so a second call replaces the first.
void SuspendBehind(SceneObject& overlay) {
    Internals::Get().overlay = overlay;
    Internals::UpdateFocus();
}

bool Suspended() { return static_cast<bool>(Internals::Get().overlay); }

bool IsSuspended(const SceneObject& object) {
    const SceneObject* overlay = Internals::Get().overlay.Get();
    return overlay && !object.GetTransform().IsWithin(overlay->GetTransform());
}

}  // namespace Scenes
}  // namespace dustline
