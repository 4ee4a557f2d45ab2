#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/Render.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

// The renderer's state and its passes, shared by the files that draw a frame.
namespace dustline::Render::Detail {

constexpr float kStaticCell = 48;    // m; static batches are split on this grid so that they can still be culled
constexpr float kCasterHeight = 60;  // m towards the sun beyond the shadowed area where casters may stand
constexpr int kFirstTransparentQueue = 2500;

struct DrawItem {
    const Gpu::Buffers* buffers = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    Mat4 model{1};
    const Texture* texture = nullptr;
    Vec4 color{1};
    Vec4 textureTransform{0, 0, 1, 1};
    Bounds bounds;        // in the world; empty when not known
    float distance = 0;   // to the nearest point of the bounds
    float nearToFar = 0;  // the order of opaque draws
    int order = 0;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool mirrored = false;
    bool receive = true;
    bool twoSided = false;
};

struct StaticBatch {
    std::shared_ptr<Material> material;
    std::unique_ptr<Gpu::Buffers> buffers;
    std::uint32_t count = 0;
    Bounds bounds;
    int layer = 0;
    int minimumQuality = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool detail = false;
    // Distances from the camera at which it is drawn: a distant shape beyond the change, a near one before it.
    float shownFrom = 0, shownUpTo = INFINITY;  // m
};

struct StaticMember {
    const MeshRenderer* renderer;
    std::uint32_t revision;
    int layer;
    std::uintptr_t look;  // the mesh and materials, summed
};

struct Submitted {
    int sortOrder;
    std::int64_t frame;
    OverlayList list;
};

struct Plane {
    Vec3 normal;
    float offset;
};
using Frustum = std::array<Plane, 6>;

/// A box of pixels, from the lower left.
struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
    int Area() const { return width * height; }
    bool operator==(const ScreenBox&) const = default;
};

struct State {
    bool started = false;
    GlPrograms::Set programs;
    unsigned framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    Vec2 framebufferSize{0};
    unsigned shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    unsigned emptyVao = 0, overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    std::unique_ptr<Gpu::Buffers> quad, particles;
    std::shared_ptr<Texture> clouds, puff;
    std::shared_ptr<Material> defaultMaterial, defaultSprite;

    std::vector<StaticBatch> batches;
    std::vector<StaticMember> members;
    std::uint32_t batchedRevision = ~0u;

    std::vector<DrawItem> opaque, transparent;
    std::vector<Camera*> cameras;
    std::vector<Gpu::Vertex> particleVertices;
    std::vector<std::uint32_t> particleIndices;
    std::vector<std::pair<float, BlobShadow*>> nearBlobs;
    std::vector<Submitted> overlays;
    std::vector<OverlayList> recycled;

    // This frame's light.
    Vec3 towardSun{0, 1, 0};
    Vec3 sunColor{0};
    Vec3 fogColor{0};
    bool shadowsOn = false;
    float shadowStrength = 0;
    Mat4 shadowMatrix{1};
    Frustum shadowFrustum{};  // the box of world that the shadow map covers
    std::array<Vec4, GlPrograms::kMaxBlobs> blobs{}, blobShapes{};
    int blobCount = 0;
    std::array<Bounds, GlPrograms::kMaxBlobs> blobReach{};  // where each blob can darken a surface
    ScreenBox cameraBox, blobBox;                           // the camera's pixels, and those the blobs may reach

    // Counting the pixels drawn instead of drawing them (`Render::PixelsDrawn`).
    bool counting = false;
    Mat4 viewProjection{1};

    // What is bound, to skip calls that change nothing.
    const GlPrograms::Surface* program = nullptr;
    const Texture* texture = nullptr;
    const Gpu::Buffers* buffers = nullptr;

    // Ways of drawing that the rasteriser has been shown ahead of their first use (Passes.cpp).
    bool warmedUp = false;

    FrameStats stats, last;
};

/// The one renderer of the process.
inline State state;

struct View {
    Frustum frustum;
    Vec3 position;
    Vec3 right, up;
    Quat rotation;
    float drawDistance;
    LayerMask mask;
};

/// For the few cameras and overlays of a frame; unlike std::stable_sort it needs no memory.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

inline Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

// Culling (Gather.cpp).
Frustum FrustumOf(const Mat4& viewProjection);
bool Visible(const Frustum& frustum, const Bounds& bounds);
/// Fills the opaque and transparent lists with what the view shows, sorted for drawing.
void Gather(const View& view);

// Static batches (StaticBatches.cpp).
/// Null unless the renderer's triangles belong in a static batch.
const MeshRenderer* StaticMeshRenderer(const Renderer* renderer);
/// Rebuilds the batches when a static renderer has come, gone, moved or changed its look.
void UpdateStaticBatches();

// Passes (Passes.cpp).
void EnsureShadowMap(int size);
void DrawShadowMap(const Camera* main, const Light* sun);
void ChooseBlobs(const Camera* main);
void DrawCamera(Camera& camera, const Atmosphere& atmosphere);
void DrawOverlays();
/// In the first frame drawn after the launch's first second, shows the rasteriser every way of drawing a surface
/// (program, picture and blending) with triangles of no area, so that it has compiled each before any frame needs it.
void WarmUp();

}  // namespace dustline::Render::Detail
