/*
 * Fetches one bundle frame by frame into a result shared with the caller, and rebinds a bundle's
 * materials to the engine's shaders by name.
 */
#include "frame/scenes/BundleFetch.h"

#include "engine/assets/BundleRequest.h"
#include "engine/render/Material.h"
#include "frame/config/GameConfig.h"

namespace dustline {

Routine FetchBundle(std::string path, std::shared_ptr<FetchedBundle> result) {
    while (!BundleRequest::CacheReady()) co_await NextFrame();
    BundleRequest request(path, GameConfig::Get().BundleVersion);
    while (!request.Done()) co_await NextFrame();
    result->bundle = request.GetBundle();
    result->error = request.ErrorText();
    // Keeps the error set whenever the bundle is null; `SceneModel::Fetch` recognises a failure by
    // that text.
    if (!result->bundle && result->error.empty()) result->error = path + " holds no bundle";
}

void RebindShaders(Bundle& bundle) {
    for (const std::shared_ptr<Material>& material : bundle.LoadAll<Material>()) {
        if (const Shader* shader = Shader::Find(material->GetShader().Name())) material->SetShader(*shader);
    }
}

}  // namespace dustline
