#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dustline {

class BlobShadow;
class Camera;
class Light;
class ParticleSystem;
class RenderSettings;
class Renderer;

/// The enabled components that the renderer draws with, kept by the components themselves as they are enabled
/// and disabled, so that drawing never walks the scenes.
namespace RenderLists {

struct Lists {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<BlobShadow*> blobs;
    std::vector<ParticleSystem*> particles;
    std::vector<RenderSettings*> settings;
    std::uint32_t staticRevision = 0;      // changes when a static renderer comes or goes
    std::vector<const Renderer*> batched;  // sorted: the renderers whose triangles lie in static batches
};

Lists& Get();
/// Null once the run has ended.
Lists* IfAlive();

template <class T>
void Add(std::vector<T*> Lists::*list, T* item) {
    (Get().*list).push_back(item);
}
template <class T>
void Remove(std::vector<T*> Lists::*list, T* item) {
    if (Lists* lists = IfAlive()) std::erase(lists->*list, item);
}

}  // namespace RenderLists
}  // namespace dustline
