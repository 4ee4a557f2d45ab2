#include "engine/render/Render.h"

#include <GLES3/gl3.h>
#include <stb_perlin.h>

#include <algorithm>
#include <chrono>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlSurface.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace dustline::Render {
namespace {

using Clock = std::chrono::steady_clock;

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
    float distance = 0;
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

struct State {
    bool started = false;
    GlPrograms::Set programs;
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    Vec2 framebufferSize{0};
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    GLuint emptyVao = 0, overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    std::unique_ptr<Gpu::Buffers> quad, particles;
    std::shared_ptr<Texture> clouds, puff;
    std::shared_ptr<Material> defaultMaterial, defaultSprite;

    std::vector<StaticBatch> batches;
    std::vector<StaticMember> members;
    std::uint32_t batchedRevision = ~0u;

    std::vector<DrawItem> opaque, transparent, casters;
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
    std::array<Vec4, GlPrograms::kMaxBlobs> blobs{}, blobShapes{};
    int blobCount = 0;

    // What is bound, to skip calls that change nothing.
    const GlPrograms::Surface* program = nullptr;
    const Texture* texture = nullptr;
    const Gpu::Buffers* buffers = nullptr;

    FrameStats stats, last;
};
State state;

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

Frustum FrustumOf(const Mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);
    const Vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(Vec3(rows[i]));
        frustum[std::size_t(i)] = {Vec3(rows[i]) / length, rows[i].w / length};
    }
    return frustum;
}

bool Visible(const Frustum& frustum, const Bounds& bounds) {
    for (const Plane& plane : frustum) {
        const Vec3 far{plane.normal.x >= 0 ? bounds.max.x : bounds.min.x,
                       plane.normal.y >= 0 ? bounds.max.y : bounds.min.y,
                       plane.normal.z >= 0 ? bounds.max.z : bounds.min.z};
        if (glm::dot(plane.normal, far) + plane.offset < 0) return false;
    }
    return true;
}

float DistanceTo(const Bounds& bounds, Vec3 point) {
    return glm::distance(point, glm::clamp(point, bounds.min, bounds.max));
}

std::shared_ptr<Texture> MakeClouds() {
    constexpr int kSize = 128;
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float sum = 0, weight = 0, amplitude = 1;
            for (int octave = 0, wrap = 4; octave < 4; ++octave, wrap *= 2, amplitude *= 0.5f) {
                const float scale = static_cast<float>(wrap) / kSize;
                sum += amplitude * stb_perlin_noise3(static_cast<float>(x) * scale, static_cast<float>(y) * scale, 0.5f,
                                                     wrap, wrap, 0);
                weight += amplitude;
            }
            const auto value = static_cast<std::uint8_t>(Clamp01(sum / weight * 0.9f + 0.5f) * 255);
            std::uint8_t* pixel = &pixels[std::size_t(y * kSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    }
    return Texture::FromPixels(kSize, kSize, std::move(pixels));
}

std::shared_ptr<Texture> MakePuff() {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 offset = (Vec2(x, y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            const float fade = Clamp01(1 - glm::length(offset));
            std::uint8_t* pixel = &pixels[std::size_t(y * kSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(fade * fade * (3 - 2 * fade) * 255);
        }
    }
    auto puff = Texture::FromPixels(kSize, kSize, std::move(pixels));
    puff->SetRepeats(false);
    return puff;
}

void MakeQuad() {
    std::vector<Gpu::Vertex> vertices(4);
    for (int i = 0; i < 4; ++i) {
        const Vec2 corner(i & 1, i >> 1);
        vertices[std::size_t(i)] = {Vec3(corner, 0), Vec3(0, 0, -1), corner, {255, 255, 255, 255}};
    }
    state.quad = std::make_unique<Gpu::Buffers>();
    state.quad->Upload(vertices, {0, 2, 1, 1, 2, 3});
}

void MakeOverlayBuffers() {
    glGenVertexArrays(1, &state.emptyVao);
    glGenVertexArrays(1, &state.overlayVao);
    glGenBuffers(1, &state.overlayVbo);
    glGenBuffers(1, &state.overlayIbo);
    glBindVertexArray(state.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, state.overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.overlayIbo);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
}

void ResizeFramebuffer(Vec2 size) {
    size = glm::max(glm::floor(size), Vec2(1));
    if (size == state.framebufferSize) return;
    state.framebufferSize = size;
    if (!state.framebuffer) {
        glGenFramebuffers(1, &state.framebuffer);
        glGenRenderbuffers(1, &state.colorBuffer);
        glGenRenderbuffers(1, &state.depthBuffer);
    }
    const auto width = static_cast<GLsizei>(size.x), height = static_cast<GLsizei>(size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, state.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, state.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, state.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Error("cannot draw into a picture of {}×{}", width, height);
}

void EnsureShadowMap(int size) {
    if (state.shadowSize == size) return;
    if (!state.shadowFramebuffer) {
        glGenFramebuffers(1, &state.shadowFramebuffer);
        glGenTextures(1, &state.shadowTexture);
    }
    state.shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, state.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, state.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, state.shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    state.texture = nullptr;
}

// For the few cameras and overlays of a frame; unlike std::stable_sort it needs no memory.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

// ---- Static batches

std::uintptr_t LookOf(const MeshRenderer& renderer) {
    std::uintptr_t sum = reinterpret_cast<std::uintptr_t>(renderer.mesh.get());
    for (const auto& material : renderer.materials) sum = sum * 31 + reinterpret_cast<std::uintptr_t>(material.get());
    return sum + static_cast<std::uintptr_t>(renderer.castShadows) * 2 + renderer.receiveShadows;
}

const MeshRenderer* StaticMeshRenderer(const Renderer* renderer) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    return mesh && mesh->mesh && mesh->Owner().IsStatic() ? mesh : nullptr;
}

bool StaticBatchesCurrent(const RenderLists::Lists& lists) {
    if (lists.staticRevision != state.batchedRevision) return false;
    std::size_t statics = 0;
    for (const Renderer* renderer : lists.renderers) statics += StaticMeshRenderer(renderer) != nullptr;
    if (statics != state.members.size()) return false;
    for (const StaticMember& member : state.members) {
        const Transform& transform = member.renderer->GetTransform();
        if (member.revision != transform.Revision() || member.layer != member.renderer->Owner().Layer() ||
            member.look != LookOf(*member.renderer))
            return false;
    }
    return true;
}

void BuildStaticBatches(RenderLists::Lists& lists) {
    using Key = std::tuple<const Material*, int, int, int, int, bool, bool, bool>;
    struct Group {
        StaticBatch batch;
        std::vector<Gpu::Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::map<Key, Group> groups;
    state.batches.clear();
    state.members.clear();
    lists.batched.clear();
    for (const Renderer* renderer : lists.renderers) {
        const MeshRenderer* meshRenderer = StaticMeshRenderer(renderer);
        if (!meshRenderer) continue;
        state.members.push_back({meshRenderer, meshRenderer->GetTransform().Revision(), meshRenderer->Owner().Layer(),
                                 LookOf(*meshRenderer)});
        lists.batched.push_back(meshRenderer);
        const Mat4& matrix = meshRenderer->GetTransform().LocalToWorld();
        const MeshData& data = meshRenderer->mesh->Data();
        const Bounds bounds = meshRenderer->WorldBounds();
        const Vec3 centre = bounds.Center();
        const int cellX = static_cast<int>(std::floor(centre.x / kStaticCell));
        const int cellZ = static_cast<int>(std::floor(centre.z / kStaticCell));
        for (std::size_t part = 0; part < data.subMeshes.size(); ++part) {
            const auto& chosen = meshRenderer->GetMaterial(
                static_cast<int>(std::min(part, std::max<std::size_t>(meshRenderer->materials.size(), 1) - 1)));
            const std::shared_ptr<Material>& material = chosen ? chosen : state.defaultMaterial;
            const Key key{
                material.get(), meshRenderer->Owner().Layer(), meshRenderer->minimumQuality, cellX,
                cellZ,          meshRenderer->castShadows,     meshRenderer->receiveShadows, meshRenderer->detail};
            Group& group = groups[key];
            if (!group.batch.material) {
                group.batch.material = material;
                group.batch.layer = meshRenderer->Owner().Layer();
                group.batch.minimumQuality = meshRenderer->minimumQuality;
                group.batch.castShadows = meshRenderer->castShadows;
                group.batch.receiveShadows = meshRenderer->receiveShadows;
                group.batch.detail = meshRenderer->detail;
            }
            group.batch.bounds.Add(bounds);
            Gpu::AppendMesh(data, data.subMeshes[part], matrix, group.vertices, group.indices);
        }
    }
    std::sort(lists.batched.begin(), lists.batched.end());
    for (auto& [key, group] : groups) {
        if (group.indices.empty()) continue;
        group.batch.buffers = std::make_unique<Gpu::Buffers>();
        group.batch.buffers->Upload(group.vertices, group.indices);
        group.batch.count = static_cast<std::uint32_t>(group.indices.size());
        state.batches.push_back(std::move(group.batch));
    }
    state.batchedRevision = lists.staticRevision;
    state.buffers = nullptr;
}

// ---- Gathering what a camera sees

DrawItem& AddMaterialItem(DrawItem item, const Material& material) {
    const Shader& shader = material.GetShader();
    item.lit = shader.Lit();
    item.blend = shader.Blend();
    if (shader.Name() == "Particle" && material.GetFloat("_Additive") > 0.5f) item.blend = BlendMode::Additive;
    const Color color = material.MainColor();
    item.color = Vec4(color.r, color.g, color.b, color.a * material.Alpha()) * item.color;
    if (!item.texture) item.texture = material.MainTexture() ? material.MainTexture().get() : Texture::White().get();
    item.textureTransform = material.MainTextureTransform();
    // A fading opaque surface is drawn with the transparent ones.
    if (item.blend == BlendMode::Opaque && item.color.w < 0.999f) item.blend = BlendMode::Alpha;
    if (item.blend == BlendMode::Opaque && shader.Queue() < kFirstTransparentQueue)
        return state.opaque.emplace_back(item);
    return state.transparent.emplace_back(item);
}

struct View {
    Frustum frustum;
    Vec3 position;
    Vec3 right, up;
    Quat rotation;
    float drawDistance;
    LayerMask mask;
};

bool Culled(const View& view, const Bounds& bounds, bool detail, int minimumQuality, float& distance) {
    const Quality::Settings& quality = Quality::Current();
    if (minimumQuality > Quality::Level() || bounds.Empty()) return true;
    distance = DistanceTo(bounds, view.position);
    if (distance > view.drawDistance || (detail && distance > quality.detailDistance)) return true;
    return !Visible(view.frustum, bounds);
}

void GatherMesh(const View& view, const MeshRenderer& renderer) {
    float distance = 0;
    if (Culled(view, renderer.WorldBounds(), renderer.detail, renderer.minimumQuality, distance)) return;
    const Gpu::Buffers& buffers = Gpu::MeshBuffers(*renderer.mesh);
    DrawItem item;
    item.buffers = &buffers;
    item.model = renderer.GetTransform().LocalToWorld();
    item.mirrored = IsMirrored(item.model);
    item.receive = renderer.receiveShadows;
    item.distance = distance;
    const int last = std::max(static_cast<int>(renderer.materials.size()), 1) - 1;
    for (std::size_t part = 0; part < buffers.subMeshes.size(); ++part) {
        item.first = buffers.subMeshes[part].first;
        item.count = buffers.subMeshes[part].count;
        if (item.count == 0) continue;
        const auto& material = renderer.GetMaterial(std::min(static_cast<int>(part), last));
        AddMaterialItem(item, material ? *material : *state.defaultMaterial);
    }
}

void GatherSprite(const View& view, const SpriteRenderer& sprite) {
    float distance = 0;
    if (Culled(view, sprite.WorldBounds(), sprite.detail, sprite.minimumQuality, distance)) return;
    const Transform& transform = sprite.GetTransform();
    const Mat4 placeQuad = glm::scale(Mat4(1), Vec3(sprite.size, 1)) * glm::translate(Mat4(1), Vec3(-sprite.pivot, 0));
    DrawItem item;
    if (sprite.billboard) {
        const Vec3 scale = glm::abs(transform.WorldScale());
        item.model = ComposeMatrix(transform.Position(), view.rotation, Vec3(scale.x, scale.y, 1)) * placeQuad;
    } else {
        item.model = transform.LocalToWorld() * placeQuad;
    }
    item.buffers = state.quad.get();
    item.count = 6;
    item.twoSided = true;
    item.receive = sprite.receiveShadows;
    item.distance = glm::distance(view.position, transform.Position());
    item.order = sprite.sortingOrder;
    item.color = Vec4(sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a);
    item.texture = sprite.sprite.get();
    const auto& material = sprite.GetMaterial(0);
    DrawItem& added = AddMaterialItem(item, material ? *material : *state.defaultSprite);
    Vec4 uv = sprite.uvRect;
    if (sprite.flipX) uv = {uv.x + uv.z, uv.y, -uv.z, uv.w};
    added.textureTransform = uv;
}

void GatherParticles(const View& view, const ParticleSystem& system) {
    if (system.ParticleCount() == 0) return;
    float distance = 0;
    if (Culled(view, system.WorldBounds(), false, 0, distance)) return;
    DrawItem item;
    item.buffers = state.particles.get();
    item.first = static_cast<std::uint32_t>(state.particleIndices.size());
    item.count = static_cast<std::uint32_t>(system.ParticleCount() * 6);
    item.texture = system.texture ? system.texture.get() : state.puff.get();
    item.blend = system.additive ? BlendMode::Additive : BlendMode::Alpha;
    item.lit = false;
    item.twoSided = true;
    item.distance = distance;
    state.transparent.push_back(item);
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        const float age = Clamp01(particle.age / particle.lifetime);
        const Color color = Lerp(system.startColor, system.endColor, age);
        const std::uint8_t rgba[4] = {
            static_cast<std::uint8_t>(Clamp01(color.r) * 255), static_cast<std::uint8_t>(Clamp01(color.g) * 255),
            static_cast<std::uint8_t>(Clamp01(color.b) * 255), static_cast<std::uint8_t>(Clamp01(color.a) * 255)};
        const Vec3 centre = system.WorldPosition(particle);
        const Vec3 across = view.right * (particle.size * 0.5f), along = view.up * (particle.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(state.particleVertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            const Vec2 at(corner & 1, corner >> 1);
            Gpu::Vertex vertex{centre + across * (at.x * 2 - 1) + along * (at.y * 2 - 1),
                               -view.up,
                               at,
                               {rgba[0], rgba[1], rgba[2], rgba[3]}};
            state.particleVertices.push_back(vertex);
        }
        for (const std::uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u}) state.particleIndices.push_back(base + index);
    }
}

void Gather(const View& view) {
    state.opaque.clear();
    state.transparent.clear();
    state.particleVertices.clear();
    state.particleIndices.clear();
    for (const StaticBatch& batch : state.batches) {
        if (!view.mask.Has(batch.layer)) continue;
        float distance = 0;
        if (Culled(view, batch.bounds, batch.detail, batch.minimumQuality, distance)) continue;
        DrawItem item;
        item.buffers = batch.buffers.get();
        item.count = batch.count;
        item.receive = batch.receiveShadows;
        item.distance = distance;
        AddMaterialItem(item, *batch.material);
    }
    const RenderLists::Lists& lists = RenderLists::Get();
    for (const Renderer* renderer : lists.renderers) {
        if (!view.mask.Has(renderer->Owner().Layer())) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            if (mesh->mesh && !StaticMeshRenderer(mesh)) GatherMesh(view, *mesh);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            GatherSprite(view, *sprite);
        }
    }
    for (const ParticleSystem* system : lists.particles) {
        if (view.mask.Has(system->Owner().Layer())) GatherParticles(view, *system);
    }
    if (!state.particleIndices.empty()) state.particles->Upload(state.particleVertices, state.particleIndices, true);

    std::sort(state.opaque.begin(), state.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.lit, a.texture, a.buffers, a.distance) < std::tie(b.lit, b.texture, b.buffers, b.distance);
    });
    std::sort(state.transparent.begin(), state.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

// ---- Drawing

void SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The picture's own alpha stays whole, so that a captured frame is opaque.
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
}

void BindTexture(const Texture* texture) {
    if (texture == state.texture && texture && static_cast<const void*>(texture->renderCache.get())) return;
    glActiveTexture(GL_TEXTURE0);
    Gpu::BindTexture(*texture);
    state.texture = texture;
}

void UseSurface(const GlPrograms::Surface& program) {
    if (state.program == &program) return;
    glUseProgram(program.id);
    state.program = &program;
}

void SetViewUniforms(const GlPrograms::Surface& program, const Mat4& viewProjection, Vec3 camera, Vec2 fogRange,
                     const Atmosphere& atmosphere) {
    glUseProgram(program.id);
    state.program = &program;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.cameraPosition, 1, glm::value_ptr(camera));
    glUniform3fv(program.sunDirection, 1, glm::value_ptr(state.towardSun));
    glUniform3fv(program.sunColor, 1, glm::value_ptr(state.sunColor));
    const Vec3 sky = Rgb(atmosphere.ambientSky), ground = Rgb(atmosphere.ambientGround);
    const Vec3 fog = Rgb(atmosphere.EffectiveFogColor());
    state.fogColor = fog;
    glUniform3fv(program.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(program.ambientGround, 1, glm::value_ptr(ground));
    glUniform3fv(program.fogColor, 1, glm::value_ptr(fog));
    glUniform2fv(program.fogRange, 1, glm::value_ptr(fogRange));
    glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE, glm::value_ptr(state.shadowMatrix));
    glUniform1f(program.shadowStrength, state.shadowStrength);
    glUniform4fv(program.blobs, GlPrograms::kMaxBlobs, glm::value_ptr(state.blobs[0]));
    glUniform4fv(program.blobShapes, GlPrograms::kMaxBlobs, glm::value_ptr(state.blobShapes[0]));
    glUniform1i(program.blobCount, state.blobCount);
}

void DrawItems(const std::vector<DrawItem>& items) {
    BlendMode blend = BlendMode::Opaque;
    bool culling = true, mirrored = false, fogFadesOut = false;
    SetBlend(blend);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    for (const DrawItem& item : items) {
        const GlPrograms::Surface& program = !item.lit         ? state.programs.unlit
                                             : state.shadowsOn ? state.programs.litShadowed
                                                               : state.programs.lit;
        UseSurface(program);
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
        if (item.lit) {
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
            glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform1f(program.receive, item.receive ? 1.0f : 0.0f);
        }
        if (!item.lit && (item.blend == BlendMode::Additive) != fogFadesOut) {
            // Added light fades to nothing in the fog rather than to the fog's colour.
            fogFadesOut = !fogFadesOut;
            const Vec3 fog = fogFadesOut ? Vec3(0) : state.fogColor;
            glUniform3fv(program.fogColor, 1, glm::value_ptr(fog));
        }
        glUniform4fv(program.color, 1, glm::value_ptr(item.color));
        glUniform4fv(program.textureTransform, 1, glm::value_ptr(item.textureTransform));
        BindTexture(item.texture);
        if (item.blend != blend) SetBlend(blend = item.blend);
        if (item.twoSided == culling) {
            culling = !item.twoSided;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        if (item.mirrored != mirrored) {
            mirrored = item.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);  // a mirror turns clockwise fronts anticlockwise
        }
        if (state.buffers != item.buffers) {
            item.buffers->Bind();
            state.buffers = item.buffers;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(item.first) * sizeof(std::uint32_t)));
        state.stats.triangles += static_cast<int>(item.count / 3);
        ++state.stats.drawCalls;
    }
    if (fogFadesOut) {
        UseSurface(state.programs.unlit);
        glUniform3fv(state.programs.unlit.fogColor, 1, glm::value_ptr(state.fogColor));
    }
    SetBlend(BlendMode::Opaque);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
}

void DrawSky(const Mat4& viewProjection, Vec3 camera, const Atmosphere& atmosphere) {
    const GlPrograms::Sky& sky = state.programs.sky;
    glUseProgram(sky.id);
    state.program = nullptr;
    const Mat4 inverse = Inverse(viewProjection);
    glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky.cameraPosition, 1, glm::value_ptr(camera));
    const Vec3 top = Rgb(atmosphere.skyTop), horizon = Rgb(atmosphere.skyHorizon), bottom = Rgb(atmosphere.skyBottom);
    glUniform3fv(sky.top, 1, glm::value_ptr(top));
    glUniform3fv(sky.horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(sky.bottom, 1, glm::value_ptr(bottom));
    glUniform3fv(sky.sunDirection, 1, glm::value_ptr(state.towardSun));
    glUniform3fv(sky.sunColor, 1, glm::value_ptr(state.sunColor));
    glUniform1f(sky.cloudCover, atmosphere.cloudCover);
    const float drift = static_cast<float>(Time::Now()) * 0.002f;
    glUniform2f(sky.cloudDrift, drift, drift * 0.4f);
    BindTexture(state.clouds.get());
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(state.emptyVao);
    state.buffers = nullptr;
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    ++state.stats.drawCalls;
    ++state.stats.triangles;
}

// The sun's shadow map covers the stretch of world in front of the main camera.
void DrawShadowMap(const Camera* main, const Light* sun) {
    const Quality::Settings& quality = Quality::Current();
    state.shadowsOn = false;
    if (!quality.shadowMap || !main || !sun || !sun->shadows || sun->intensity <= 0) return;
    EnsureShadowMap(quality.shadowMapSize);
    const Vec3 direction = sun->Direction();
    const Transform& eye = main->GetTransform();
    const float radius = quality.shadowDistance * 0.6f;
    const Vec3 centre = eye.Position() + eye.Forward() * (quality.shadowDistance * 0.4f);
    const Quat rotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? kForward : kUp);
    Mat4 view = Inverse(ComposeMatrix(centre, rotation));
    // Whole texels only, so that the edges of shadows stand still while the camera moves.
    const float texel = 2 * radius / static_cast<float>(state.shadowSize);
    view[3].x = std::floor(view[3].x / texel) * texel;
    view[3].y = std::floor(view[3].y / texel) * texel;
    const Mat4 lightViewProjection =
        glm::ortho(-radius, radius, -radius, radius, -radius - kCasterHeight, radius) * view;
    const Frustum frustum = FrustumOf(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, state.shadowFramebuffer);
    glViewport(0, 0, state.shadowSize, state.shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(state.programs.depth.id);
    state.program = nullptr;
    const auto draw = [&](const Gpu::Buffers& buffers, std::uint32_t first, std::uint32_t count, const Mat4& model) {
        const Mat4 matrix = lightViewProjection * model;
        glUniformMatrix4fv(state.programs.depth.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
        if (state.buffers != &buffers) {
            buffers.Bind();
            state.buffers = &buffers;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(first) * sizeof(std::uint32_t)));
        state.stats.triangles += static_cast<int>(count / 3);
        ++state.stats.drawCalls;
    };
    const LayerMask mask = main->cullingMask;
    for (const StaticBatch& batch : state.batches) {
        if (batch.castShadows && mask.Has(batch.layer) && batch.minimumQuality <= Quality::Level() &&
            Visible(frustum, batch.bounds))
            draw(*batch.buffers, 0, batch.count, Mat4(1));
    }
    for (const Renderer* renderer : RenderLists::Get().renderers) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
        if (!mesh || !mesh->mesh || !mesh->castShadows || StaticMeshRenderer(mesh) || !mask.Has(mesh->Owner().Layer()))
            continue;
        if (mesh->minimumQuality > Quality::Level() || !Visible(frustum, mesh->WorldBounds())) continue;
        const Gpu::Buffers& buffers = Gpu::MeshBuffers(*mesh->mesh);
        for (const MeshData::SubMesh& part : buffers.subMeshes) {
            if (part.count) draw(buffers, part.first, part.count, mesh->GetTransform().LocalToWorld());
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);

    const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    state.shadowMatrix = bias * lightViewProjection;
    state.shadowStrength = Clamp01(sun->shadowStrength);
    state.shadowsOn = true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, state.shadowTexture);
    glActiveTexture(GL_TEXTURE0);
}

void ChooseBlobs(const Camera* main) {
    state.blobCount = 0;
    state.nearBlobs.clear();
    const bool realShadows = state.shadowsOn;
    const Vec3 eye = main ? main->GetTransform().Position() : Vec3(0);
    for (BlobShadow* blob : RenderLists::Get().blobs) {
        if (realShadows && blob->onlyBelowTopQuality) continue;
        state.nearBlobs.emplace_back(glm::distance(eye, blob->Centre()), blob);
    }
    std::sort(state.nearBlobs.begin(), state.nearBlobs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, blob] : state.nearBlobs) {
        if (state.blobCount == GlPrograms::kMaxBlobs) break;
        const Vec3 centre = blob->Centre();
        state.blobs[std::size_t(state.blobCount)] = Vec4(centre, std::max(blob->radius, 0.01f));
        state.blobShapes[std::size_t(state.blobCount)] =
            Vec4(Clamp01(blob->strength), std::max(blob->reach, 0.01f), 0, 0);
        ++state.blobCount;
    }
}

void DrawCamera(Camera& camera, const Atmosphere& atmosphere) {
    const Rect rect = camera.PixelRect();
    const auto x = static_cast<GLint>(rect.min.x), y = static_cast<GLint>(rect.min.y);
    const auto width = static_cast<GLsizei>(rect.Size().x), height = static_cast<GLsizei>(rect.Size().y);
    if (width <= 0 || height <= 0) return;
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color fog = atmosphere.EffectiveFogColor();
    switch (camera.clearFlags) {
        case CameraClear::Sky:
            glClearColor(fog.r, fog.g, fog.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Color:
            glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Transform& transform = camera.GetTransform();
    View view;
    view.frustum = FrustumOf(viewProjection);
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    view.right = view.rotation * kRight;
    view.up = view.rotation * kUp;
    view.drawDistance = camera.DrawDistance();
    view.mask = camera.cullingMask;
    if (camera.clearFlags == CameraClear::Sky) DrawSky(viewProjection, view.position, atmosphere);

    Gather(view);
    Vec2 fogRange(1e9f, 0);
    if (atmosphere.fog) {
        const float end = std::min(atmosphere.fogEnd, view.drawDistance);
        const float start = std::min(atmosphere.fogStart, end * 0.9f);
        fogRange = {start, 1 / std::max(end - start, 1e-3f)};
    }
    for (const GlPrograms::Surface* program :
         {&state.programs.lit, &state.programs.litShadowed, &state.programs.unlit}) {
        SetViewUniforms(*program, viewProjection, view.position, fogRange, atmosphere);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawItems(state.opaque);
    DrawItems(state.transparent);
}

void DrawOverlays() {
    StableSort(state.overlays, [](const Submitted& a, const Submitted& b) { return a.sortOrder < b.sortOrder; });
    const Vec2 size = state.framebufferSize;
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(state.programs.overlay.id);
    state.program = nullptr;
    glUniform2f(state.programs.overlay.screen, size.x, size.y);
    glBindVertexArray(state.overlayVao);
    state.buffers = nullptr;
    const std::int64_t frame = Time::FrameCount();
    for (const Submitted& submitted : state.overlays) {
        const OverlayList& list = submitted.list;
        if (submitted.frame != frame || list.Empty() || list.indices.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, state.overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(OverlayVertex)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& batch : list.batches) {
            if (batch.count == 0 || batch.first + batch.count > list.indices.size()) continue;
            const Vec2 low = glm::clamp(glm::round(batch.clip.min), Vec2(0), size);
            const Vec2 high = glm::clamp(glm::round(batch.clip.max), Vec2(0), size);
            if (high.x <= low.x || high.y <= low.y) continue;
            glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y), static_cast<GLsizei>(high.x - low.x),
                      static_cast<GLsizei>(high.y - low.y));
            BindTexture(batch.texture ? batch.texture.get() : Texture::White().get());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::uintptr_t(batch.first) * sizeof(std::uint32_t)));
            state.stats.triangles += static_cast<int>(batch.count / 3);
            ++state.stats.drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Keeps the memory of lists that are done with, for `RecycledOverlay`.
void RetireOverlays(bool all) {
    const std::int64_t frame = Time::FrameCount();
    for (auto it = state.overlays.begin(); it != state.overlays.end();) {
        if (all || it->frame != frame) {
            it->list.Clear();
            if (state.recycled.size() < 16) state.recycled.push_back(std::move(it->list));
            it = state.overlays.erase(it);
        } else {
            ++it;
        }
    }
}

void SortCameras() {
    state.cameras = RenderLists::Get().cameras;
    StableSort(state.cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void DrawScene() {
    RenderLists::Lists& lists = RenderLists::Get();
    if (!StaticBatchesCurrent(lists)) BuildStaticBatches(lists);
    const Atmosphere& atmosphere = RenderSettings::Current();
    const Ref<Light> sun = RenderSettings::Sun();
    state.towardSun = sun ? -sun->Direction() : Vec3(0, 1, 0);
    state.sunColor = sun ? Rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vec3(0);
    SortCameras();
    Camera* main = Camera::Main().Get();
    if (!main && !state.cameras.empty()) main = state.cameras.back();
    DrawShadowMap(main, sun.Get());
    ChooseBlobs(main);

    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : state.cameras) DrawCamera(*camera, atmosphere);
}

void Present() {
    if (GlSurface::Headless()) {
        glFinish();
        return;
    }
    const auto width = static_cast<GLint>(state.framebufferSize.x),
               height = static_cast<GLint>(state.framebufferSize.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    GlSurface::Present();
}

void RequireStarted() {
    if (!state.started) throw Error("the renderer has not started");
}

}  // namespace

void Start(const LaunchOptions& options) {
    if (state.started) ShutDown();
    GlSurface::Open(options);
    try {
        Gpu::BeginContext();
        state.programs = GlPrograms::Compile();
        MakeOverlayBuffers();
        MakeQuad();
        state.particles = std::make_unique<Gpu::Buffers>();
        state.clouds = MakeClouds();
        state.puff = MakePuff();
        state.defaultMaterial = std::make_shared<Material>();
        state.defaultSprite = std::make_shared<Material>(Shader::Named("Sprite"));
        if (!GlSurface::Headless()) Application::SetScreenSize(GlSurface::DrawableSize());
        ResizeFramebuffer(Application::ScreenSize());
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    } catch (...) {
        Gpu::EndContext();
        GlSurface::Close();
        state = {};
        throw;
    }
    state.started = true;
    Log::Info("drawing with {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

void DrawFrame() {
    if (!state.started) return;
    const auto began = Clock::now();
    state.stats = {};
    state.texture = nullptr;
    state.buffers = nullptr;
    state.program = nullptr;
    Guarded([] {
        if (!GlSurface::Headless()) Application::SetScreenSize(GlSurface::DrawableSize());
        ResizeFramebuffer(Application::ScreenSize());
        DrawScene();
        glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
        DrawOverlays();
        Present();
    });
    RetireOverlays(true);
    state.stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    state.last = state.stats;
}

void ShutDown() {
    if (!state.started) return;
    state.batches.clear();
    state.quad.reset();
    state.particles.reset();
    GlPrograms::Delete(state.programs);
    const GLuint buffers[] = {state.overlayVbo, state.overlayIbo};
    glDeleteBuffers(2, buffers);
    const GLuint arrays[] = {state.emptyVao, state.overlayVao};
    glDeleteVertexArrays(2, arrays);
    if (state.framebuffer) {
        glDeleteFramebuffers(1, &state.framebuffer);
        const GLuint renderbuffers[] = {state.colorBuffer, state.depthBuffer};
        glDeleteRenderbuffers(2, renderbuffers);
    }
    if (state.shadowFramebuffer) {
        glDeleteFramebuffers(1, &state.shadowFramebuffer);
        glDeleteTextures(1, &state.shadowTexture);
    }
    state.clouds.reset();
    state.puff.reset();
    state.defaultMaterial.reset();
    state.defaultSprite.reset();
    Gpu::EndContext();
    GlSurface::Close();
    state = {};
}

bool Started() { return state.started; }

FrameStats LastFrame() { return state.last; }

Vec2 DrawableSize() { return state.started ? state.framebufferSize : Application::ScreenSize(); }

void SubmitOverlay(int sortOrder, OverlayList list) {
    RetireOverlays(false);
    state.overlays.push_back({sortOrder, Time::FrameCount(), std::move(list)});
}

OverlayList RecycledOverlay() {
    if (state.recycled.empty()) return {};
    OverlayList list = std::move(state.recycled.back());
    state.recycled.pop_back();
    return list;
}

Picture Internal::ReadFrame() {
    RequireStarted();
    Picture picture;
    picture.width = static_cast<int>(state.framebufferSize.x);
    picture.height = static_cast<int>(state.framebufferSize.y);
    std::vector<std::uint8_t> upsideDown(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    picture.rgba.resize(upsideDown.size());
    const std::size_t row = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(&upsideDown[std::size_t(picture.height - 1 - y) * row], row, &picture.rgba[std::size_t(y) * row]);
    }
    return picture;
}

Picture Internal::DrawCameraAlone(Camera& camera, int width, int height) {
    RequireStarted();
    if (width <= 0 || height <= 0) throw Error("cannot draw a camera into a picture of {}×{}", width, height);
    const Vec2 screen = Application::ScreenSize();
    Picture picture;
    Application::SetScreenSize({width, height});
    const bool drawn = Guarded([&] {
        ResizeFramebuffer({width, height});
        state.texture = nullptr;
        state.buffers = nullptr;
        state.program = nullptr;
        RenderLists::Lists& lists = RenderLists::Get();
        if (!StaticBatchesCurrent(lists)) BuildStaticBatches(lists);
        const Ref<Light> sun = RenderSettings::Sun();
        state.towardSun = sun ? -sun->Direction() : Vec3(0, 1, 0);
        state.sunColor = sun ? Rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vec3(0);
        DrawShadowMap(&camera, sun.Get());
        ChooseBlobs(&camera);
        glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawCamera(camera, RenderSettings::Current());
        picture = ReadFrame();
    });
    Application::SetScreenSize(screen);
    ResizeFramebuffer(screen);
    if (!drawn) throw Error("the camera of {} could not be drawn", camera.Name());
    return picture;
}

}  // namespace dustline::Render
