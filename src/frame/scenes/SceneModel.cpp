/*
 * Brings scenes in through a queue: `LoadScene` starts a fetch or queues it, `Fetch` waits for the
 * bundle, and `AddScene` puts the scene into its layer. `StartFetch` sets `busy_`, and `GoOn`
 * clears it and starts the next request, so the end of a fetch has to reach `GoOn` or the queue
 * stalls. `layers_` and `paths_` share the same `SceneLoad` objects and are changed together.
 */
#include "frame/scenes/SceneModel.h"

#include <cctype>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "frame/loading/LoadFailure.h"
#include "frame/scenes/BundleFetch.h"
#include "frame/scenes/BundlePaths.h"

namespace dustline {

std::string SceneNameOf(std::string_view name) {
    std::string scene(name);
    // An empty name stays empty, as it has no first letter to change.
    if (!scene.empty()) scene[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(scene[0])));
    return scene;
}

bool SceneModel::LoadScene(std::string_view name, SceneLayer layer, bool reload) {
    auto request = std::make_shared<SceneLoad>();
    request->Name = name;
    request->Path = BundlePaths::GetAssetBundlePath(name);
    request->Layer = layer;

    // The location is built from the lower-cased name, so "Route" and "route" count as the same
    // bundle.
    if (const auto loaded = paths_.find(request->Path); loaded != paths_.end()) {
        if (loaded->second->Layer == layer && reload) {
            // A reload acts at once, even while another fetch is running, because it needs no
            // fetch of its own.
            ReloadLayer(layer);
            return true;
        }
        Log::Warning("Already loaded.");
        return false;
    }
    if (busy_) {
        queue_.push_back(std::move(request));
    } else {
        StartFetch(request);
    }
    // True means accepted, not loaded: a fetch that fails is reported later through
    // `LoadFailureEvent`.
    return true;
}

void SceneModel::ReloadLayer(SceneLayer layer) {
    const auto held = layers_.find(layer);
    if (held == layers_.end()) return;
    Scenes::Unload(held->second->SceneName);
    Scenes::Load(held->second->SceneName, LoadMode::Additive);
}

void SceneModel::Clear(SceneLayer layer) {
    const auto held = layers_.find(layer);
    if (held == layers_.end()) return;
    // This copy keeps the request alive after the maps have let go of it; its path, scene name and
    // bundle are still needed below.
    const std::shared_ptr<SceneLoad> content = held->second;
    layers_.erase(held);
    paths_.erase(content->Path);
    Scenes::Unload(content->SceneName);
    if (content->Bundle) content->Bundle->Unload();
    content->Bundle.reset();
    Assets::ReleaseUnused();
}

void SceneModel::ClearLayers(std::initializer_list<SceneLayer> layers) {
    for (SceneLayer layer : layers) Clear(layer);
}

std::string SceneModel::LayerScene(SceneLayer layer) const {
    const auto held = layers_.find(layer);
    return held == layers_.end() ? std::string() : held->second->SceneName;
}

void SceneModel::StartFetch(const std::shared_ptr<SceneLoad>& request) {
    busy_ = true;
    try {
        contextRoot_->Run(Fetch(request));
    } catch (const std::exception& error) {
        Failed(*request, error.what());
        GoOn();
    }
}

Routine SceneModel::Fetch(std::shared_ptr<SceneLoad> request) {
    // A local bundle is at hand at once; without this wait, a fetch started by the one before would add its scene
    // before that one's, and the earlier scene would then replace it in the layer.
    co_await NextFrame();
    auto fetched = std::make_shared<FetchedBundle>();
    Routine fetch = FetchBundle(request->Path, fetched);  // a named local: see Routine
    co_await fetch;
    std::string cause = fetched->error;
    const std::string sceneName = SceneNameOf(request->Name);
    if (!fetched->Failed() && !fetched->bundle->Has(sceneName + ".scene.json")) {
        cause = fmt::format("the bundle {} holds no scene {}", request->Path, sceneName);
        // Nobody else holds the new bundle: a layer that holds a bundle is in the maps, and this path is not.
        fetched->bundle->Unload();
    }
    // An empty cause means that the bundle arrived and holds the scene, since `FetchBundle`
    // supplies an error text when there is no bundle.
    if (!cause.empty()) {
        Failed(*request, cause);
        GoOn();
        co_return;
    }
    request->Bundle = std::move(fetched->bundle);
    GoOn();  // the next fetch starts before this scene is added
    AddScene(request);
}

// Reports and nothing more; the caller has to follow with `GoOn` to free the queue.
void SceneModel::Failed(const SceneLoad& request, const std::string& cause) {
    Log::Warning("{} scene loading problem. {}", request.Name, cause);
    dispatcher_->Dispatch(LoadFailureEvent::Failed, LoadFailure{fmt::format("the scene {}", request.Name), cause});
}

void SceneModel::GoOn() {
    busy_ = false;
    if (queue_.empty()) return;
    std::shared_ptr<SceneLoad> next = std::move(queue_.front());
    // Removed before the start, since a start that throws comes back into `GoOn`, which must then
    // find the following request in front.
    queue_.pop_front();
    StartFetch(next);
}

void SceneModel::AddScene(const std::shared_ptr<SceneLoad>& request) {
    // Takes the layer's old entry out of both maps before the new one goes in; overwriting
    // `layers_` alone would leave the old path listed as loaded.
    Clear(request->Layer);
    layers_[request->Layer] = request;
    paths_[request->Path] = request;
    request->SceneName = SceneNameOf(request->Name);
    Scenes::Load(request->SceneName, LoadMode::Additive);
}

}  // namespace dustline
