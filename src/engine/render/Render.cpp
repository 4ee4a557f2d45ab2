/*
 * Runs the renderer from opening the GL context to closing it, and draws each frame into an
 * offscreen framebuffer that is then copied to the window or, headless, simply left there. `Start`
 * has to come first: until then `DrawFrame` does nothing, and reading pixels back raises an error.
 * The functions share the one `state`, whose texture, buffers and program pointers remember what
 * is bound, so the entry points that draw clear them first. Overlay lists go in through
 * `SubmitOverlay`, are drawn with the frame, and come back emptied through `RecycledOverlay`.
 * Captures reuse the scene's passes with a target of their own.
 */
#include "engine/render/Render.h"

#include <GLES3/gl3.h>
#include <stb_perlin.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GlSurface.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderState.h"

namespace dustline::Render {
namespace {

using namespace Detail;

using Clock = std::chrono::steady_clock;

std::shared_ptr<Texture> MakeClouds() {
    constexpr int kSize = 128;
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float sum = 0, weight = 0, amplitude = 1;
            // The octaves wrap after 4, 8, 16 and 32 cells, at weights 1, 0.5, 0.25 and 0.125.
            // `scale` makes the 128 texels span exactly `wrap` cells, so the texture tiles without
            // a seam. stb_perlin wraps only at powers of two, which doubling from 4 keeps.
            for (int octave = 0, wrap = 4; octave < 4; ++octave, wrap *= 2, amplitude *= 0.5f) {
                const float scale = static_cast<float>(wrap) / kSize;
                sum += amplitude * stb_perlin_noise3(static_cast<float>(x) * scale, static_cast<float>(y) * scale, 0.5f,
                                                     wrap, wrap, 0);
                weight += amplitude;
            }
            // Dividing by the summed weights, 1.875, undoes the growth from adding octaves, and
            // noise of 0 lands on mid-grey, 127. The clamp has to precede the cast, as converting
            // a float beyond a byte's range is undefined.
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
            // Taken at texel centres, from -1 to 1 across the picture: column 0 gives -0.97 and
            // column 16 gives 0.03. The corners lie farther than 1 from the middle, so their fade
            // clamps to 0.
            const Vec2 offset = (Vec2(x, y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            const float fade = Clamp01(1 - glm::length(offset));
            std::uint8_t* pixel = &pixels[std::size_t(y * kSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            // A smoothstep, flat at both ends, so that neither the middle nor the rim shows a
            // crease: a fade of 0.5 gives alpha 127, one of 0.25 gives 39.
            pixel[3] = static_cast<std::uint8_t>(fade * fade * (3 - 2 * fade) * 255);
        }
    }
    auto puff = Texture::FromPixels(kSize, kSize, std::move(pixels));
    puff->SetRepeats(false);
    return puff;
}

// A unit square from (0, 0) to (1, 1), facing -z. Bit 0 of the index is x and bit 1 is y; both
// triangles run clockwise with x to the right and y up, the winding that `Start` declares to be
// the front.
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
    // The vertex array has to be bound first: it records the index buffer binding, and each
    // attribute pointer records the vertex buffer bound at that moment. Drawing overlays then
    // needs only this one array bound.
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
    // Unbound so that a later index buffer binding does not replace the one recorded here.
    glBindVertexArray(0);
}

void ResizeFramebuffer(Vec2 size) {
    // Whole pixels and at least one a side, so a minimised window still has a valid target: 1280.7
    // by 0 becomes 1280 by 1. As the stored size starts at 0, the first call never returns early
    // and always makes the objects.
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

// Keeps the memory of lists that are done with, for `RecycledOverlay`.
void RetireOverlays(bool all) {
    const std::int64_t frame = Time::FrameCount();
    for (auto it = state.overlays.begin(); it != state.overlays.end();) {
        // A drawn frame retires everything. Otherwise only lists from another frame go, such as
        // those submitted in a frame that was never drawn; this frame's stay.
        if (all || it->frame != frame) {
            it->list.Clear();
            // At most 16 lists are kept for reuse; the memory of any beyond that is freed by the
            // erase.
            if (state.recycled.size() < 16) state.recycled.push_back(std::move(it->list));
            it = state.overlays.erase(it);
        } else {
            ++it;
        }
    }
}

// Sorts a copy, so the shared list keeps its own order. Cameras of equal depth stay in that order,
// which decides which is drawn on top.
void SortCameras() {
    state.cameras = RenderLists::Get().cameras;
    StableSort(state.cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void DrawScene() {
    UpdateStaticBatches();
    const Atmosphere& atmosphere = RenderSettings::Current();
    const Ref<Light> sun = RenderSettings::Sun();
    // Without a sun the direction is straight up, so that it is still a unit vector, and the black
    // colour removes its light. A negative intensity counts as 0 rather than subtracting light.
    state.towardSun = sun ? -sun->Direction() : Vec3(0, 1, 0);
    state.sunColor = sun ? Rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vec3(0);
    SortCameras();
    Camera* main = Camera::Main().Get();
    // Shadows and blobs are worked out once a frame, for one camera. Without a main camera that is
    // the last one drawn, of the greatest depth; with no cameras it stays null.
    if (!main && !state.cameras.empty()) main = state.cameras.back();
    DrawShadowMap(main, sun.Get());
    ChooseBlobs(main);

    // Bound after the shadow pass, which draws into a target of its own.
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    // A first camera that clears the whole picture clears it for the frame.
    const Camera* first = state.cameras.empty() ? nullptr : state.cameras.front();
    const bool clearedByFirst = first &&
                                (first->clearFlags == CameraClear::Sky || first->clearFlags == CameraClear::Color) &&
                                first->PixelRect().min == Vec2(0) && first->PixelRect().Size() == state.framebufferSize;
    if (!clearedByFirst) {
        // glClear obeys the scissor box and the depth mask. Left over from earlier draws, either
        // would let part of the last frame's colour or depth through.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : state.cameras) DrawCamera(*camera, atmosphere);
}

void Present() {
    if (GlSurface::Headless()) {
        // Waits for the drawing to end, since there is no window to show it; this puts the
        // rasteriser's time into `cpuMilliseconds`.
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
    // Starting twice is allowed: the old context is closed and everything is made anew.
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
        // Made now rather than at their first use, so that the context holds the same objects from the start.
        Gpu::BindTexture(*state.clouds);
        Gpu::BindTexture(*state.puff);
        state.defaultMaterial = std::make_shared<Material>();
        state.defaultSprite = std::make_shared<Material>(Shader::Named("Sprite"));
        // With a window, its real size replaces the one asked for; headless, the screen size
        // stands. The framebuffer takes its size from this, so the order matters.
        if (!GlSurface::Headless()) Application::SetScreenSize(GlSurface::DrawableSize());
        ResizeFramebuffer(Application::ScreenSize());
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    } catch (...) {
        // The surface is already open here, so a failure closes it again and empties the state;
        // `started` is still false and `Start` can be called again.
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
    // Forgets the bindings of the last frame. They are compared by address, so a new object in the
    // place of a freed one would otherwise pass for bound, and its binding would be skipped.
    state.texture = nullptr;
    state.buffers = nullptr;
    state.program = nullptr;
    Guarded([] {
        if (!GlSurface::Headless()) Application::SetScreenSize(GlSurface::DrawableSize());
        ResizeFramebuffer(Application::ScreenSize());
        DrawScene();
        glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
        WarmUp();
        DrawOverlays();
        Present();
    });
    // Outside the guard, so the lists are retired even when drawing failed and are not drawn again
    // in the next frame.
    RetireOverlays(true);
    state.stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    // `LastFrame` reads this copy, so it gives a finished frame's figures while `stats` is being
    // filled again.
    state.last = state.stats;
}

// Everything that owns GL objects is released while the context is still current, and the state is
// emptied last, once its names have been used for deleting. A second call finds `started` false
// and returns.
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

std::string Describe() {
    if (!state.started) return "";
    return fmt::format("{}, {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                       reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Vec2 DrawableSize() { return state.started ? state.framebufferSize : Application::ScreenSize(); }

void Resize(Vec2 size) {
    // The framebuffer is left alone here; the next `DrawFrame` sees the new size and reallocates
    // it.
    if (state.started) return GlSurface::Resize(size);
    Application::SetScreenSize(size);
}

void SubmitOverlay(int sortOrder, OverlayList list) {
    // Clears out older frames' lists first, so that they do not pile up while nothing is drawn.
    RetireOverlays(false);
    state.overlays.push_back({sortOrder, Time::FrameCount(), std::move(list)});
}

OverlayList RecycledOverlay() {
    if (state.recycled.empty()) return {};
    OverlayList list = std::move(state.recycled.back());
    state.recycled.pop_back();
    return list;
}

namespace {

Picture ReadPixels(GLuint framebuffer, int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    std::vector<std::uint8_t> upsideDown(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    picture.rgba.resize(upsideDown.size());
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first, while a picture starts at the top: with a height of 3,
        // row 0 is copied from row 2.
        std::copy_n(&upsideDown[std::size_t(height - 1 - y) * row], row, &picture.rgba[std::size_t(y) * row]);
    }
    return picture;
}

/// A framebuffer of its own size for one capture, so that the frame on screen stays as it was.
class CaptureTarget {
public:
    CaptureTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // A constructor that throws gets no destructor call, so the objects are released by
            // hand.
            Release();
            throw Error("cannot draw into a picture of {}×{}", width, height);
        }
    }
    ~CaptureTarget() { Release(); }
    CaptureTarget(const CaptureTarget&) = delete;
    CaptureTarget& operator=(const CaptureTarget&) = delete;

    GLuint Framebuffer() const { return framebuffer_; }

private:
    void Release() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, buffers_);
        framebuffer_ = buffers_[0] = buffers_[1] = 0;
    }

    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {};
};

}  // namespace

// Works between frames too, as `Present` only copies from the offscreen framebuffer and leaves its
// picture in place.
Picture Internal::ReadFrame() {
    RequireStarted();
    return ReadPixels(state.framebuffer, static_cast<int>(state.framebufferSize.x),
                      static_cast<int>(state.framebufferSize.y));
}

Picture Internal::DrawCameraAlone(Camera& camera, int width, int height) {
    RequireStarted();
    if (width <= 0 || height <= 0) throw Error("cannot draw a camera into a picture of {}×{}", width, height);
    const Vec2 screen = Application::ScreenSize();
    Picture picture;
    Application::SetScreenSize({width, height});  // the camera's viewport is a share of the picture
    // Errors are held back until the screen size has been restored below, and only then raised.
    // The target is local to the guard, so it is freed either way.
    const bool drawn = Guarded([&] {
        const CaptureTarget target(width, height);
        state.texture = nullptr;
        state.buffers = nullptr;
        state.program = nullptr;
        UpdateStaticBatches();
        const Ref<Light> sun = RenderSettings::Sun();
        state.towardSun = sun ? -sun->Direction() : Vec3(0, 1, 0);
        state.sunColor = sun ? Rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vec3(0);
        // The shadow map and blobs are redone for this camera, overwriting the frame's;
        // `DrawScene` works them out afresh each time, so the next frame is unaffected.
        DrawShadowMap(&camera, sun.Get());
        ChooseBlobs(&camera);
        glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawCamera(camera, RenderSettings::Current());
        picture = ReadPixels(target.Framebuffer(), width, height);
    });
    Application::SetScreenSize(screen);
    if (!drawn) throw Error("the camera of {} could not be drawn", camera.Name());
    return picture;
}

double PixelsDrawn() {
    RequireStarted();
    double drawn = 0;
    state.counting = true;
    Guarded([&] {
        state.texture = nullptr;
        state.buffers = nullptr;
        state.program = nullptr;
        DrawScene();
        const int width = static_cast<int>(state.framebufferSize.x), height = static_cast<int>(state.framebufferSize.y);
        const Picture counts = ReadPixels(state.framebuffer, width, height);
        double sum = 0;
        // Only the red byte of each pixel holds the count. Four pixels counting 1, 1, 2 and 0 sum
        // to 4, which gives 1.0 over the picture.
        for (std::size_t at = 0; at < counts.rgba.size(); at += 4) sum += counts.rgba[at];
        drawn = sum / (double(width) * double(height));
    });
    // Reset outside the guard, so a failed count, which returns 0, does not leave later frames
    // counting or blending.
    state.counting = false;
    glDisable(GL_BLEND);
    return drawn;
}

}  // namespace dustline::Render
