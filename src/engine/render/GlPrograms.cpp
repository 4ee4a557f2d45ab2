/*
 * Holds the GLSL sources of the renderer and builds its programs from them. Compile makes the
 * variants of the surface program by putting different defines before one pair of sources;
 * MakeSurface, Link and CompileStage carry the defines to both stages, so that what the vertex
 * stage writes matches what the fragment stage reads. The places of the uniforms are looked up
 * once, and each sampler is tied to its texture unit here. Compile and Delete both need the GL
 * context to be current.
 */
#include "engine/render/GlPrograms.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"

namespace dustline::GlPrograms {
namespace {

// The software rasteriser pays for each pixel by the values it interpolates and the work done with them, so as much
// as the sun allows is done per vertex: light and fog are folded into the colour, and only a surface that a blob or
// the shadow map may darken keeps the sun's share apart, with its place in the world, for the pixel.
constexpr std::string_view kSurfaceVertex = R"(
#if defined(BLOBS) || defined(SHADOWS)
#define RECEIVING
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// The same place in every program, so that a surface drawn again over its own depth meets it exactly.
invariant gl_Position;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uColor;
uniform vec4 uTextureTransform;
out vec4 vColor;  // lit (without the sun where it is kept apart) and faded by the fog
#ifdef TEXTURED
out vec2 vUv;
#endif
#if defined(TEXTURED) || defined(BLOBS)
out vec3 vFog;  // the fog's colour times its share, added after the picture and the blobs
#endif
#ifdef RECEIVING
out vec3 vSun;  // the sun's share, faded by the fog
#endif
#ifdef BLOBS
out vec4 vWorld;  // w: how far the surface faces up
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 colour = aColor * uColor;
    float fog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    vec3 clear = colour.rgb * (1.0 - fog);
#ifdef LIT
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 sun = uSunColor * max(dot(normal, uSunDirection), 0.0);
#ifdef RECEIVING
    vColor = vec4(clear * ambient, colour.a);
    vSun = clear * sun;
#else
    vColor = vec4(clear * (ambient + sun), colour.a);
#endif
#ifdef BLOBS
    vWorld = vec4(world.xyz, normal.y);
#endif
#else
    vColor = vec4(clear, colour.a);
#endif
#if defined(TEXTURED) || defined(BLOBS)
    vFog = uFogColor * fog;
#else
    vColor.rgb += uFogColor * fog;
#endif
#ifdef TEXTURED
    vec2 uv = aUv * uTextureTransform.zw + uTextureTransform.xy;
    vUv = vec2(uv.x, 1.0 - uv.y);
#endif
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kSurfaceFragment = R"(
#if defined(BLOBS) || defined(SHADOWS)
#define RECEIVING
#endif
precision mediump float;
uniform sampler2D uTexture;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
#endif
#if defined(TEXTURED) || defined(BLOBS)
in vec3 vFog;
#endif
#ifdef RECEIVING
in vec3 vSun;
#endif
#ifdef BLOBS
uniform highp vec4 uBlobs[4];
uniform vec4 uBlobShapes[4];
uniform int uBlobCount;
in highp vec4 vWorld;
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
in highp vec3 vShadow;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 picture = texture(uTexture, vUv);
#else
    const vec4 picture = vec4(1.0);  // a surface without a picture samples none
#endif
#ifdef RECEIVING
    float sun = 1.0;
#ifdef SHADOWS
    if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0))))
        sun = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
#endif
    vec3 colour = vColor.rgb + vSun * sun;
#ifdef BLOBS
    float dark = 0.0;
    for (int i = 0; i < uBlobCount; ++i) {
        vec2 across = (vWorld.xz - uBlobs[i].xz) / uBlobs[i].w;
        float spread = dot(across, across);
        float below = uBlobs[i].y - vWorld.y;
        if (spread < 1.0 && below > -0.25 && below < uBlobShapes[i].y) {
            float edge = 1.0 - spread;
            dark = max(dark, uBlobShapes[i].x * edge * edge * (1.0 - max(below, 0.0) / uBlobShapes[i].y));
        }
    }
    colour *= 1.0 - dark * smoothstep(0.3, 0.7, vWorld.w);
#endif
#else
    vec3 colour = vColor.rgb;
#endif
#ifdef TEXTURED
    colour *= picture.rgb;
#endif
#if defined(TEXTURED) || defined(BLOBS)
    colour += vFog;
#endif
    fragColor = vec4(colour, picture.a * vColor.a);
}
)";

// A single matrix leads from the mesh to clip space, so it has to include the model's own
// transform.
constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPosition, 1.0); }
)";

// Writes no colour: the depth test stores the depth without help from the shader.
constexpr std::string_view kDepthFragment = R"(
precision mediump float;
void main() {}
)";

// Multiplies in the same order as kSurfaceVertex, with gl_Position invariant in both, so that a
// surface counted over its own depth meets it exactly; grouping the matrices differently could
// round differently. With SKY, the vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a
// triangle that covers the screen on the far plane and needs no vertex data.
constexpr std::string_view kCountVertex = R"(
layout(location = 0) in vec3 aPosition;
invariant gl_Position;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
#ifdef SKY
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 1.0, 1.0);
#else
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
#endif
}
)";

// 1/255 is one step of an 8-bit channel. With additive blending, a pixel drawn 3 times reads 3,
// and the count stops at 255.
constexpr std::string_view kCountFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0); }
)";

// One triangle covers the screen; the direction of each pixel is rebuilt from the far plane.
constexpr std::string_view kSkyVertex = R"(
uniform highp mat4 uInverseViewProjection;
uniform highp vec3 uCameraPosition;
out highp vec3 vDirection;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    // On the far plane, so that it is drawn after the opaque surfaces and only where they left the view open.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The gradient reaches uTop where up is 2/3 and uBottom where it is -0.2. Clouds lie on a flat
// layer: dividing by up draws them together towards the horizon, and the added 0.1 keeps that
// bounded, while they fade in between 0.01 and 0.2. A cover of 0.4 shows no cloud below a density
// of 0.6 and the full cloud from 0.85.
constexpr std::string_view kSkyFragment = R"(
precision highp float;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform sampler2D uClouds;
uniform vec2 uCloudDrift;
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vDirection);
    float up = direction.y;
    vec3 colour = up > 0.0 ? mix(uHorizon, uTop, pow(min(up * 1.5, 1.0), 0.6))
                           : mix(uHorizon, uBottom, min(-up * 5.0, 1.0));
    if (up > 0.01 && uCloudCover > 0.0) {
        vec2 place = direction.xz / (up + 0.1) * 0.12 + uCloudDrift;
        float density = texture(uClouds, place).r;
        float cover = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover, density) * smoothstep(0.01, 0.2, up);
        vec3 cloud = mix(uHorizon, vec3(1.0), 0.7) * (0.8 + 0.25 * density);
        colour = mix(colour, cloud, cover * 0.9);
    }
    // The sun's disc and glow, its direction to the powers of 800 and 16, by squaring: the rasteriser pays several
    // times as much for a pow.
    float t = max(dot(direction, uSunDirection), 0.0);
    float t2 = t * t, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16, t64 = t32 * t32;
    float t128 = t64 * t64, t256 = t128 * t128, t512 = t256 * t256;
    colour += uSunColor * (t512 * t256 * t32 * 1.2 + t16 * 0.12);
    fragColor = vec4(colour, 1.0);
}
)";

// Positions share the units of uScreen and count from the lower left: on a width of 800, x = 200
// becomes 200 / 800 * 2 - 1 = -0.5. The v coordinate is flipped as for surfaces.
constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// There is no variant without a picture, so a plain shape needs a white one bound.
constexpr std::string_view kOverlayFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

GLuint CompileStage(GLenum stage, std::string_view defines, std::string_view body, std::string_view name) {
    // The version has to be the very first line of a GLSL ES source, so the defines go after it.
    // Joining the parts also supplies the terminating zero that glShaderSource relies on when it
    // is given no length.
    const std::string source = "#version 300 es\n" + std::string(defines) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048] = {};
        // The log goes with the shader, so it is read before the deletion. A log longer than the
        // buffer is cut short.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw Error("the {} shader of \"{}\" does not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    name, log);
    }
    return shader;
}

GLuint Link(std::string_view name, std::string_view defines, std::string_view vertex, std::string_view fragment) {
    const GLuint vertexShader = CompileStage(GL_VERTEX_SHADER, defines, vertex, name);
    const GLuint fragmentShader = CompileStage(GL_FRAGMENT_SHADER, defines, fragment, name);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // GL keeps attached shaders until the program is deleted, so no handle to them has to be kept.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw Error("the shader \"{}\" does not link: {}", name, log);
    }
    return program;
}

// A uniform that a variant lacks gets the place -1, which GL ignores when a value is set there.
// The drawing code can therefore set the same uniforms whichever variant is in use.
Surface MakeSurface(std::string_view name, std::string_view defines) {
    Surface surface;
    surface.id = Link(name, defines, kSurfaceVertex, kSurfaceFragment);
    const auto at = [&](const char* uniform) { return glGetUniformLocation(surface.id, uniform); };
    surface.model = at("uModel");
    surface.normalMatrix = at("uNormalMatrix");
    surface.viewProjection = at("uViewProjection");
    surface.cameraPosition = at("uCameraPosition");
    surface.sunDirection = at("uSunDirection");
    surface.sunColor = at("uSunColor");
    surface.ambientSky = at("uAmbientSky");
    surface.ambientGround = at("uAmbientGround");
    surface.fogColor = at("uFogColor");
    surface.fogRange = at("uFogRange");
    surface.color = at("uColor");
    surface.textureTransform = at("uTextureTransform");
    surface.texture = at("uTexture");
    surface.shadowMatrix = at("uShadowMatrix");
    surface.shadowMap = at("uShadowMap");
    surface.shadowStrength = at("uShadowStrength");
    surface.blobs = at("uBlobs");
    surface.blobShapes = at("uBlobShapes");
    surface.blobCount = at("uBlobCount");
    // glUniform1i acts on the current program. The units stay stored in the program, so they are
    // set only this once.
    glUseProgram(surface.id);
    glUniform1i(surface.texture, 0);
    // The shadow map needs a unit of its own: GL refuses to draw when samplers of different types
    // point to the same one, and both would start at 0.
    glUniform1i(surface.shadowMap, 1);
    return surface;
}

}  // namespace

Set Compile() {
    Set set;
    set.baked = MakeSurface("Standard", "#define LIT\n#define TEXTURED\n");
    set.bakedPlain = MakeSurface("Standard without a picture", "#define LIT\n");
    set.unlit = MakeSurface("Unlit", "#define TEXTURED\n");
    set.unlitPlain = MakeSurface("Unlit without a picture", "");
    // BLOBS and SHADOWS go only with LIT, since the vertex stage writes vSun and vWorld only in
    // its lit branch.
    set.blobbed = MakeSurface("Standard under blobs", "#define LIT\n#define BLOBS\n#define TEXTURED\n");
    set.blobbedPlain = MakeSurface("Standard under blobs without a picture", "#define LIT\n#define BLOBS\n");
    set.shadowed = MakeSurface("Standard with shadows", "#define LIT\n#define SHADOWS\n#define TEXTURED\n");
    set.shadowedPlain = MakeSurface("Standard with shadows without a picture", "#define LIT\n#define SHADOWS\n");
    set.shadowedBlobbed = MakeSurface("Standard with shadows under blobs",
                                      "#define LIT\n#define SHADOWS\n#define BLOBS\n#define TEXTURED\n");
    set.shadowedBlobbedPlain = MakeSurface("Standard with shadows under blobs without a picture",
                                           "#define LIT\n#define SHADOWS\n#define BLOBS\n");

    set.depth.id = Link("Shadow depth", "", kDepthVertex, kDepthFragment);
    set.depth.matrix = glGetUniformLocation(set.depth.id, "uMatrix");

    set.count.id = Link("Count", "", kCountVertex, kCountFragment);
    set.count.model = glGetUniformLocation(set.count.id, "uModel");
    set.count.viewProjection = glGetUniformLocation(set.count.id, "uViewProjection");
    // The sky's variant works from gl_VertexID alone, so it has no uniforms to look up.
    set.count.sky = Link("Count of the sky", "#define SKY\n", kCountVertex, kCountFragment);

    Sky& sky = set.sky;
    sky.id = Link("Sky", "", kSkyVertex, kSkyFragment);
    sky.inverseViewProjection = glGetUniformLocation(sky.id, "uInverseViewProjection");
    sky.cameraPosition = glGetUniformLocation(sky.id, "uCameraPosition");
    sky.top = glGetUniformLocation(sky.id, "uTop");
    sky.horizon = glGetUniformLocation(sky.id, "uHorizon");
    sky.bottom = glGetUniformLocation(sky.id, "uBottom");
    sky.sunDirection = glGetUniformLocation(sky.id, "uSunDirection");
    sky.sunColor = glGetUniformLocation(sky.id, "uSunColor");
    sky.cloudCover = glGetUniformLocation(sky.id, "uCloudCover");
    sky.clouds = glGetUniformLocation(sky.id, "uClouds");
    sky.cloudDrift = glGetUniformLocation(sky.id, "uCloudDrift");
    glUseProgram(sky.id);
    // The clouds share unit 0 with the surfaces' pictures, so they have to be bound anew before
    // the sky is drawn.
    glUniform1i(sky.clouds, 0);

    set.overlay.id = Link("Overlay", "", kOverlayVertex, kOverlayFragment);
    set.overlay.screen = glGetUniformLocation(set.overlay.id, "uScreen");
    set.overlay.texture = glGetUniformLocation(set.overlay.id, "uTexture");
    glUseProgram(set.overlay.id);
    glUniform1i(set.overlay.texture, 0);
    // Leaves no program current, so drawing code has to choose its own first.
    glUseProgram(0);
    return set;
}

// Resetting the set at the end clears the ids, so a second call deletes nothing.
void Delete(Set& set) {
    for (const Surface* surface : set.Surfaces())
        if (surface->id) glDeleteProgram(surface->id);
    // These programs are not among Surfaces(), so a new one of this kind has to be added to the
    // list by hand to be freed.
    for (const unsigned id : {set.depth.id, set.count.id, set.count.sky, set.sky.id, set.overlay.id})
        if (id) glDeleteProgram(id);
    set = {};
}

}  // namespace dustline::GlPrograms
