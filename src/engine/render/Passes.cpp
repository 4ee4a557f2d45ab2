/*
 * Draws the passes of a frame with OpenGL ES: the sun's shadow map, the cameras' views and the UI
 * overlays. The passes hand results to each other through the shared `state`. DrawShadowMap
 * decides whether real shadows are on, ChooseBlobs reads that to pick the blob shadows, and
 * DrawCamera uploads both, so they must run in that order. `state` also remembers the bound
 * program, buffers and texture so that repeated binds are skipped; code that binds something else
 * directly has to update or null the matching entry, or a later draw uses the wrong one.
 */
#include "engine/render/RenderState.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneObject.h"

namespace dustline::Render::Detail {

// Allocates the map on first use and again when the quality level asks for another size; the
// framebuffer and texture names are kept and only the storage is replaced. When it does allocate,
// it leaves the shadow framebuffer bound.
void EnsureShadowMap(int size) {
    if (state.shadowSize == size) return;
    if (!state.shadowFramebuffer) {
        glGenFramebuffers(1, &state.shadowFramebuffer);
        glGenTextures(1, &state.shadowTexture);
    }
    state.shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, state.shadowTexture);
    // 16 bits over the map's depth are a few millimetres, and the rasteriser writes and samples them for less.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // The texture has no mipmaps, and the default minifying filter would need them: without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then returns the result of a depth comparison instead of the depth itself, and the
    // linear filter can blend neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, state.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, state.shadowTexture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // The bind above replaced whatever the active unit held, so the remembered texture no longer
    // holds true.
    state.texture = nullptr;
}

namespace {

// Sets depth writing together with blending: opaque surfaces write depth, blended ones are only
// tested against it, so they do not hide what is drawn after them.
void SetBlend(BlendMode blend) {
    if (state.counting) {
        // Each pixel drawn adds to the count; depth is written as it would be.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        return;
    }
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

// The same pointer is not enough to skip the bind: a texture without its `renderCache` goes
// through Gpu::BindTexture again. `texture` must not be null, which is why callers without a
// picture pass the white one or skip the call.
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

// Uniform values belong to one program, so every surface program needs this call again for each
// camera. It also keeps the fog colour in `state`, where DrawWith finds it for unlit items.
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
    // Sends the whole arrays, used or not; `blobCount` tells how many entries count.
    glUniform4fv(program.blobs, GlPrograms::kMaxBlobs, glm::value_ptr(state.blobs[0]));
    glUniform4fv(program.blobShapes, GlPrograms::kMaxBlobs, glm::value_ptr(state.blobShapes[0]));
    glUniform1i(program.blobCount, state.blobCount);
}

// Empty bounds mean that the extent is unknown, and the answer is then yes: that costs some pixel
// work but never loses a shadow. ShadowMapReaches follows the same rule.
bool BlobsReach(const Bounds& bounds) {
    if (bounds.Empty()) return true;
    for (int blob = 0; blob < state.blobCount; ++blob) {
        if (state.blobReach[std::size_t(blob)].Overlaps(bounds)) return true;
    }
    return false;
}

bool ShadowMapReaches(const Bounds& bounds) { return bounds.Empty() || Visible(state.shadowFrustum, bounds); }

// Stands in for the surface programs while overdraw is counted. Its program is not a Surface, so
// the remembered one is nulled and the next UseSurface binds afresh. These draws are not added to
// the frame's statistics.
void DrawCounted(const DrawItem& item) {
    const GlPrograms::Count& count = state.programs.count;
    glUseProgram(count.id);
    state.program = nullptr;
    glUniformMatrix4fv(count.viewProjection, 1, GL_FALSE, glm::value_ptr(state.viewProjection));
    glUniformMatrix4fv(count.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::uintptr_t(item.first) * sizeof(std::uint32_t)));
}

void DrawWith(const GlPrograms::Surface& program, const DrawItem& item, int blobCount) {
    if (state.counting) return DrawCounted(item);
    UseSurface(program);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (item.lit) {
        // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
        // model stretched by 2 along x has its normals' x halved, not doubled.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        if (blobCount) glUniform1i(program.blobCount, blobCount);
    } else {
        // Added light fades to nothing in the fog rather than to the fog's colour.
        const Vec3 fog = item.blend == BlendMode::Additive ? Vec3(0) : state.fogColor;
        // Set for every unlit draw, because additive and alpha items may share a program and each
        // would otherwise inherit the other's fog colour.
        glUniform3fv(program.fogColor, 1, glm::value_ptr(fog));
    }
    glUniform4fv(program.color, 1, glm::value_ptr(item.color));
    glUniform4fv(program.textureTransform, 1, glm::value_ptr(item.textureTransform));
    // With an index buffer bound, the last argument is an offset in bytes: a `first` of 300
    // becomes 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::uintptr_t(item.first) * sizeof(std::uint32_t)));
    state.stats.triangles += static_cast<int>(item.count / 3);
    ++state.stats.drawCalls;
}

// Draws the items in the order given, changing GL state only where an item differs from the one
// before. The locals mirror what GL holds, so the known state set at the start is essential, and
// the end restores it for the next pass.
void DrawItems(const std::vector<DrawItem>& items) {
    BlendMode blend = BlendMode::Opaque;
    bool culling = true, mirrored = false;
    SetBlend(blend);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    const Texture* white = Texture::White().get();
    for (const DrawItem& item : items) {
        // Plain items keep whatever texture is bound, since they get the program variant without a
        // picture.
        if (item.texture != white) BindTexture(item.texture);
        if (item.blend != blend) SetBlend(blend = item.blend);
        // Equal values mean a mismatch: a two-sided item while culling is on, or a one-sided item
        // while it is off.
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
        // Blobs and the shadow map are worked out in the pixels only of surfaces that they may reach.
        const bool textured = item.texture != white;
        const bool blobs = item.lit && item.receive && BlobsReach(item.bounds) && state.blobBox.Area() > 0;
        const bool shadowed = item.lit && item.receive && state.shadowsOn && ShadowMapReaches(item.bounds);
        // One draw is enough without blobs, or when their box fills the camera's. Blended items
        // must also be drawn once: they write no depth for a second draw to match, and would be
        // blended twice.
        if (!blobs || item.blend != BlendMode::Opaque || state.blobBox == state.cameraBox) {
            DrawWith(state.programs.For(item.lit, blobs, shadowed, textured), item, blobs ? state.blobCount : 0);
            continue;
        }
        // An opaque surface under blobs is drawn whole without them, then again with them only where they
        // may be on screen, over its own depth.
        DrawWith(state.programs.For(item.lit, false, shadowed, textured), item, 0);
        const ScreenBox& box = state.blobBox;
        glScissor(box.x, box.y, box.width, box.height);
        // Passes only where this same surface won the first draw, so both program variants must
        // compute exactly the same depth. The depth test and the scissor are put back right after,
        // as the next item relies on them.
        glDepthFunc(GL_EQUAL);
        DrawWith(state.programs.For(item.lit, true, shadowed, textured), item, state.blobCount);
        glDepthFunc(GL_LEQUAL);
        glScissor(state.cameraBox.x, state.cameraBox.y, state.cameraBox.width, state.cameraBox.height);
    }
    SetBlend(BlendMode::Opaque);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
}

/// The pixels of the camera's box that the blobs' reach may cover; all of them where a reach lies partly behind
/// the camera.
ScreenBox BlobsOnScreen(const Mat4& viewProjection, const ScreenBox& camera) {
    if (state.blobCount == 0) return {};
    Vec2 low(1e9f), high(-1e9f);
    for (int blob = 0; blob < state.blobCount; ++blob) {
        const Bounds& reach = state.blobReach[std::size_t(blob)];
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose the sides of the box: 5 is binary 101, so it takes
            // the largest x, the smallest y and the largest z.
            const Vec3 point{corner & 1 ? reach.max.x : reach.min.x, corner & 2 ? reach.max.y : reach.min.y,
                             corner & 4 ? reach.max.z : reach.min.z};
            const Vec4 clip = viewProjection * Vec4(point, 1);
            // Dividing by a `w` near zero or below would throw the corner to a wrong place on the
            // screen, so the whole camera box is used instead.
            if (clip.w < 1e-3f) return camera;
            const Vec2 ndc = Vec2(clip) / clip.w;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
    }
    // In a camera 800 pixels wide at x 0, corners from -0.5 to 0.5 cover 200 to 600; with the
    // spare pixel the box runs from 199 to 601 and is 402 wide.
    const Vec2 origin(camera.x, camera.y), size(camera.width, camera.height);
    // A pixel to spare on each side, for the rasteriser's rounding.
    const Vec2 from = glm::clamp(glm::floor(origin + (low * 0.5f + 0.5f) * size) - 1.0f, origin, origin + size);
    const Vec2 to = glm::clamp(glm::ceil(origin + (high * 0.5f + 0.5f) * size) + 1.0f, origin, origin + size);
    // A reach wholly outside the view is clamped onto one edge and leaves no area; DrawItems then
    // skips blobs altogether.
    if (to.x <= from.x || to.y <= from.y) return {};
    return {static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x - from.x),
            static_cast<int>(to.y - from.y)};
}

// Draws the sky as one triangle without vertex data, which is why an empty vertex array is bound.
// It belongs between the opaque items, whose depth hides it, and the transparent ones, which blend
// over it.
void DrawSky(const Mat4& viewProjection, Vec3 camera, const Atmosphere& atmosphere) {
    const GlPrograms::Sky& sky = state.programs.sky;
    glUseProgram(state.counting ? state.programs.count.sky : sky.id);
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
    // The clouds' offset grows with time, and more slowly along the second axis: after 100 s it is
    // 0.2 and 0.08.
    const float drift = static_cast<float>(Time::Now()) * 0.002f;
    glUniform2f(sky.cloudDrift, drift, drift * 0.4f);
    BindTexture(state.clouds.get());
    // Behind everything opaque: only the pixels that nothing covers are worked out.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    if (!state.counting) glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(state.emptyVao);
    // The vertex array was changed directly, so the next item has to bind its buffers again.
    state.buffers = nullptr;
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++state.stats.drawCalls;
    ++state.stats.triangles;
}

}  // namespace

// The sun's shadow map covers the stretch of world in front of the main camera.
void DrawShadowMap(const Camera* main, const Light* sun) {
    const Quality::Settings& quality = Quality::Current();
    // Cleared first, so that each early return below leaves the frame without a shadow map;
    // ChooseBlobs and DrawItems then act accordingly.
    state.shadowsOn = false;
    if (!quality.shadowMap || !main || !sun || !sun->shadows || sun->intensity <= 0) return;
    EnsureShadowMap(quality.shadowMapSize);
    const Vec3 direction = sun->Direction();
    const Transform& eye = main->GetTransform();
    // The covered stretch reaches further ahead than behind: with a shadow distance of 50, the
    // centre lies 20 in front of the eye and the radius is 30, so it runs from 10 behind to 50
    // ahead.
    const float radius = quality.shadowDistance * 0.6f;
    const Vec3 centre = eye.Position() + eye.Forward() * (quality.shadowDistance * 0.4f);
    // An up vector parallel to the light would leave the rotation undefined, so a sun within about
    // 8 degrees of the vertical uses the forward axis instead.
    const Quat rotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? kForward : kUp);
    Mat4 view = Inverse(ComposeMatrix(centre, rotation));
    // Whole texels only, so that the edges of shadows stand still while the camera moves.
    const float texel = 2 * radius / static_cast<float>(state.shadowSize);
    view[3].x = std::floor(view[3].x / texel) * texel;
    view[3].y = std::floor(view[3].y / texel) * texel;
    // The near side reaches `kCasterHeight` further towards the sun, so that tall things outside
    // the covered stretch still cast into it.
    const Mat4 lightViewProjection =
        glm::ortho(-radius, radius, -radius, radius, -radius - kCasterHeight, radius) * view;
    const Frustum frustum = FrustumOf(lightViewProjection);

    // Still bound on return. DrawCamera sets its own viewport but no framebuffer, so the caller
    // must bind the target before the cameras are drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, state.shadowFramebuffer);
    glViewport(0, 0, state.shadowSize, state.shadowSize);
    // glClear obeys both the scissor and the depth mask; leftovers from an earlier pass would keep
    // parts of the old map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Only the faces turned to the sun: those of a shape's back lie behind them in the map.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(state.programs.depth.id);
    state.program = nullptr;
    bool mirrored = false;
    const auto draw = [&](const Gpu::Buffers& buffers, std::uint32_t first, std::uint32_t count, const Mat4& model) {
        const Mat4 matrix = lightViewProjection * model;
        if (IsMirrored(model) != mirrored) {
            mirrored = !mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);  // a mirror turns clockwise fronts anticlockwise
        }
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
    // A batch is drawn with the identity matrix, so its vertices must already be in world space.
    // The main camera's culling mask decides what casts, here and for the meshes below.
    for (const StaticBatch& batch : state.batches) {
        if (batch.castShadows && batch.shownFrom == 0 && mask.Has(batch.layer) &&
            batch.minimumQuality <= Quality::Level() && Visible(frustum, batch.bounds))
            draw(*batch.buffers, 0, batch.count, Mat4(1));
    }
    for (const Renderer* renderer : RenderLists::Get().renderers) {
        // Other kinds of renderer give null here and cast nothing into the map.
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
    glFrontFace(GL_CW);

    // Moves clip space, -1 to 1, into the 0 to 1 range of texture coordinates and stored depth: -1
    // becomes 0, 0 becomes 0.5 and 1 stays 1.
    const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    state.shadowMatrix = bias * lightViewProjection;
    state.shadowFrustum = frustum;
    state.shadowStrength = Clamp01(sun->shadowStrength);
    state.shadowsOn = true;
    // The map stays on unit 1 for the surface programs. Unit 0 is made active again because
    // pictures are bound there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, state.shadowTexture);
    glActiveTexture(GL_TEXTURE0);
}

// Picks the blobs nearest to the main camera, up to the size of the shader's arrays; farther ones
// are dropped. The choice is made once and shared by all cameras. Without a main camera, distances
// are measured from the world's origin.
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
        // As the surface program reads them: across within the radius, from a little above the centre down to
        // its reach below it.
        const float radius = std::max(blob->radius, 0.01f), reach = std::max(blob->reach, 0.01f);
        Bounds& box = state.blobReach[std::size_t(state.blobCount)];
        // Emptied first, because Add only enlarges a box and this slot may hold an earlier blob.
        // With the centre at height 1 and a reach of 2, the box runs from -1 to 1.25.
        box = {};
        box.Add(centre - Vec3(radius, reach, radius));
        box.Add(centre + Vec3(radius, 0.25f, radius));
        ++state.blobCount;
    }
}

// Draws one camera into its own rectangle of the bound framebuffer. The camera box has to be set
// before BlobsOnScreen and DrawItems, and the uniforms uploaded before the first item. A rectangle
// without area draws nothing.
void DrawCamera(Camera& camera, const Atmosphere& atmosphere) {
    const Rect rect = camera.PixelRect();
    const auto x = static_cast<GLint>(rect.min.x), y = static_cast<GLint>(rect.min.y);
    const auto width = static_cast<GLsizei>(rect.Size().x), height = static_cast<GLsizei>(rect.Size().y);
    if (width <= 0 || height <= 0) return;
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    state.cameraBox = {x, y, width, height};
    // glClear ignores the viewport but obeys the scissor, so this keeps one camera's clear from
    // wiping another's picture.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Counting starts from black, because every draw adds to what the pixel already holds.
    const Color fog = state.counting ? Color{0, 0, 0} : atmosphere.EffectiveFogColor();
    const Color background = state.counting ? Color{0, 0, 0} : camera.background;
    switch (camera.clearFlags) {
        case CameraClear::Sky:
            glClearColor(fog.r, fog.g, fog.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Color:
            glClearColor(background.r, background.g, background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already there, so that this camera draws on top of an earlier one's
        // picture.
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    state.viewProjection = viewProjection;
    const Transform& transform = camera.GetTransform();
    View view;
    view.frustum = FrustumOf(viewProjection);
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    view.right = view.rotation * kRight;
    view.up = view.rotation * kUp;
    view.drawDistance = camera.DrawDistance();
    view.mask = camera.cullingMask;
    Gather(view);
    // Holds the start and one over the length; the zero scale stands for no fog. With fog from 20
    // to 100 and a draw distance of 60, the end moves in to 60 and the scale is 1/40. The start is
    // kept at or below nine tenths of the end, so the range does not collapse.
    Vec2 fogRange(1e9f, 0);
    if (atmosphere.fog) {
        const float end = std::min(atmosphere.fogEnd, view.drawDistance);
        const float start = std::min(atmosphere.fogStart, end * 0.9f);
        fogRange = {start, 1 / std::max(end - start, 1e-3f)};
    }
    state.blobBox = BlobsOnScreen(viewProjection, state.cameraBox);
    for (const GlPrograms::Surface* program : state.programs.Surfaces())
        SetViewUniforms(*program, viewProjection, view.position, fogRange, atmosphere);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawItems(state.opaque);
    if (camera.clearFlags == CameraClear::Sky) DrawSky(viewProjection, view.position, atmosphere);
    DrawItems(state.transparent);
}

// Draws every mix of surface program and blending once, so that work the driver puts off until a
// first draw happens here and not in the middle of play. Runs a single time.
void WarmUp() {
    constexpr std::int64_t kFirstFrame = 30;  // the launch's own frames come first
    constexpr BlendMode kBlends[] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive};
    constexpr int kWays = 2 * 5 * 3;  // picture or none; unlit, baked, under blobs, shadowed or both; each blending
    if (Time::FrameCount() < kFirstFrame || state.warmedUp) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (state.buffers != state.quad.get()) {
        state.quad->Bind();
        state.buffers = state.quad.get();
    }
    const Mat4 nowhere(0);  // every corner at one point: nothing is drawn
    for (int way = 0; way < kWays; ++way) {
        // `way` packs three choices into one number: 22 gives 22 / 15 = 1, with a picture; 22 / 3
        // % 5 = 2, lit and under blobs; and 22 % 3 = 1, alpha blending.
        const bool textured = way / 15 == 1;
        const int light = way / 3 % 5;
        const GlPrograms::Surface& program =
            state.programs.For(light != 0, light == 2 || light == 4, light >= 3, textured);
        UseSurface(program);
        // Particles are drawn with a picture that does not repeat, lit surfaces with ones that do.
        if (textured) BindTexture(light == 0 ? state.puff.get() : state.clouds.get());
        SetBlend(kBlends[way % 3]);
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(nowhere));
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    }
    SetBlend(BlendMode::Opaque);
    state.warmedUp = true;
}

void DrawOverlays() {
    // Stable, so that lists with equal sort orders stay in the order in which they were submitted.
    // With the depth test off, this order alone decides what lies on top.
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
        // Only lists stamped with the current frame are drawn; older entries are passed over, not
        // removed here.
        if (submitted.frame != frame || list.Empty() || list.indices.empty()) continue;
        // One check of the largest index covers the whole list, so the GPU never reads past the
        // vertices: with 4 corners, 3 is the highest allowed. A failing list is logged and
        // skipped, and the others are still drawn.
        const std::uint32_t highest = *std::max_element(list.indices.begin(), list.indices.end());
        if (highest >= list.vertices.size()) {
            Log::Error("an overlay names corner {} of {}; it is not drawn", highest, list.vertices.size());
            continue;
        }
        glBindBuffer(GL_ARRAY_BUFFER, state.overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(OverlayVertex)),
                     list.vertices.data(), GL_STREAM_DRAW);
        // The index buffer binding is part of the vertex array, so this fills the one that belongs
        // to `overlayVao`. With another vertex array bound, it would overwrite a mesh's indices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& batch : list.batches) {
            if (batch.count == 0 || batch.first + batch.count > list.indices.size()) continue;
            // The scissor takes whole pixels inside the screen: a clip from 10.4 to 200.6 becomes
            // 10 to 201, 191 wide. The default clip shrinks to the full screen, and one without
            // area skips the batch. Both sides count from the lower left, so nothing is flipped.
            const Vec2 low = glm::clamp(glm::round(batch.clip.min), Vec2(0), size);
            const Vec2 high = glm::clamp(glm::round(batch.clip.max), Vec2(0), size);
            if (high.x <= low.x || high.y <= low.y) continue;
            glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y), static_cast<GLsizei>(high.x - low.x),
                      static_cast<GLsizei>(high.y - low.y));
            // White leaves the vertex colours as they are, so plain batches can share the program
            // with pictures.
            BindTexture(batch.texture ? batch.texture.get() : Texture::White().get());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::uintptr_t(batch.first) * sizeof(std::uint32_t)));
            state.stats.triangles += static_cast<int>(batch.count / 3);
            ++state.stats.drawCalls;
        }
    }
    // Undoes the overlay state, so that the next pass finds depth testing, depth writing and
    // culling on, and no scissor cutting into its clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace dustline::Render::Detail
