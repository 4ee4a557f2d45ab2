#include "engine/render/GlSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace dustline::GlSurface {
namespace {

struct State {
    bool open = false;
    bool headless = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext eglContext = EGL_NO_CONTEXT;
};
State state;

/// Keeps the GL driver in memory once it has been loaded. The driver sets up process-wide tables once and forgets
/// them when it is unloaded, so unloading it at every shut-down would leak them and slow the next start.
void KeepDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so") || name.find("libgallium") != name.npos)
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void OpenHeadless() {
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!platformDisplay) throw Error("no OpenGL ES: EGL cannot open a display without a window");
    state.display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (state.display == EGL_NO_DISPLAY || !eglInitialize(state.display, &major, &minor))
        throw Error("no OpenGL ES: EGL has no display without a window (error {:#x})", eglGetError());
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(state.display, configAttributes, &config, 1, &configs) || configs == 0)
        throw Error("no OpenGL ES 3.0: EGL offers no configuration for it");
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    state.eglContext = eglCreateContext(state.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (state.eglContext == EGL_NO_CONTEXT)
        throw Error("no OpenGL ES 3.0: EGL cannot create its context (error {:#x})", eglGetError());
    if (!eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, state.eglContext))
        throw Error("no OpenGL ES 3.0: a context without a surface cannot be made current (error {:#x})",
                    eglGetError());
}

void OpenWindow(const LaunchOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Error("no display to open a window on: {} (set SDL_VIDEODRIVER=offscreen to draw without one)",
                    SDL_GetError());
    // Without a display SDL falls back to drawing off screen, which would leave a player with no window at all.
    // That is right only when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("no display to open a window on (set SDL_VIDEODRIVER=offscreen to draw without one)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene is drawn into a framebuffer of its own
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    state.window = SDL_CreateWindow(std::string(Application::ProductName()).c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state.window) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("cannot open a window: {}", reason);
    }
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("no OpenGL ES 3.0 for the window: {}", reason);
    }
    SDL_GL_MakeCurrent(state.window, state.context);
    SDL_GL_SetSwapInterval(0);  // the engine paces its frames itself
}

}  // namespace

// The driver keeps what it sets up once for the whole process; the leak checker of sanitized builds passes over it.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier): the checker's hook
    return "leak:libEGL_mesa.so\nleak:libgallium\nleak:libLLVM\nleak:libGLX_mesa.so\nleak:libGLESv2.so\n";
}

void Open(const LaunchOptions& options) {
    if (state.open) Close();
    state = {};
    state.headless = options.headless;
    try {
        if (state.headless) {
            OpenHeadless();
        } else {
            OpenWindow(options);
        }
    } catch (...) {
        Close();
        throw;
    }
    KeepDriverLoaded();
    state.open = true;
}

void Close() {
    if (state.context) SDL_GL_DeleteContext(state.context);
    if (state.window) {
        SDL_DestroyWindow(state.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (state.display != EGL_NO_DISPLAY) {
        eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // The display stays initialised for the next run: terminating it unloads the driver, and a sanitized
        // build could then no longer tell the driver's own lasting memory from a leak.
        if (state.eglContext != EGL_NO_CONTEXT) eglDestroyContext(state.display, state.eglContext);
    }
    state = {};
}

bool Headless() { return state.headless; }

void Present() {
    if (state.window) SDL_GL_SwapWindow(state.window);
}

void Resize(Vec2 size) {
    if (state.window) SDL_SetWindowSize(state.window, static_cast<int>(size.x), static_cast<int>(size.y));
    Application::SetScreenSize(size);
}

Vec2 DrawableSize() {
    if (!state.window) return Application::ScreenSize();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state.window, &width, &height);
    return {width, height};
}

}  // namespace dustline::GlSurface
