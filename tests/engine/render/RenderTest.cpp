/*
 * Small scenes are drawn into a headless frame of 200 by 120 pixels, and single pixels are read
 * back and compared with the expected colours. The fixture starts the application and then the
 * renderer; the Add helpers place cameras, lights and boxes, Draw renders and captures, and
 * PixelAt finds the pixel that shows a world point. Tests that need an exact colour use the Unlit
 * shader, those about light and shadow the Standard one. The last test does without the fixture,
 * because it checks how the renderer starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

// A cube of one metre, each face with its own normal, wound clockwise seen from outside.
std::shared_ptr<Mesh> Cube() {
    // Corners are not shared between faces, as each needs its own face's normal. That makes 24
    // vertices and 36 indices, or 12 triangles.
    MeshData data;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& normal : normals) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero and the face would collapse. Faces that look up or down therefore take x, the
        // others y.
        const Vec3 side = std::abs(normal.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 other = glm::cross(normal, side);
        const auto base = static_cast<std::uint32_t>(data.positions.size());
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            // The normal and the two face axes each contribute plus or minus one, so halving the
            // sum puts the corners at ±0.5 on each axis.
            data.positions.push_back((normal + side * corner.x + other * corner.y) * 0.5f);
            data.normals.push_back(normal);
        }
        // cross(b - a, c - a) must point along the normal.
        const bool along = glm::dot(glm::cross(side * 2.0f, side + other), normal) > 0;
        constexpr std::uint32_t kAlong[] = {0, 1, 2, 0, 2, 3}, kAgainst[] = {0, 2, 1, 0, 3, 2};
        for (const std::uint32_t i : along ? kAlong : kAgainst) data.indices.push_back(base + i);
    }
    return std::make_shared<Mesh>(std::move(data));
}

std::shared_ptr<Material> Plain(Color color, std::string_view shader = "Standard") {
    auto material = std::make_shared<Material>(Shader::Named(shader));
    material->SetColor("_MainColor", color);
    return material;
}

// The largest difference in one colour channel. Alpha is left out, so two colours that differ only
// in opacity count as equal.
float Difference(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class RenderTest : public testing::Test {
protected:
    // The options have to be set before either start call reads them. The quality level is fixed
    // as well, because it decides draw distance and shadows; tests that change it start from 2.
    RenderTest() {
        app.options.headless = true;
        app.options.width = 200;
        app.options.height = 120;
        app.Start();
        Render::Start(app.options);
        Quality::SetLevel(2);
    }
    ~RenderTest() override {
        // The objects go first, along with the meshes and materials they hold, while the renderer
        // is still running. The application is a member and is destroyed only after this body.
        World::Clear();
        Render::ShutDown();
    }

    // Every camera made here is tagged as the main one, so a test that adds a second has to retag
    // it.
    static Camera& AddCamera(Vec3 position, Vec3 angles = {}) {
        SceneObject& object = SceneObject::Create("Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(angles);
        return object.Add<Camera>();
    }
    static Light& AddSun(Vec3 angles = {50, 20, 0}) {
        SceneObject& object = SceneObject::Create("Sun");
        object.GetTransform().SetEulerAngles(angles);
        return object.Add<Light>();
    }
    // Each box gets a mesh of its own, but callers may pass one material to several boxes. The
    // returned reference is dead once the owner is destroyed, as the tests with loops do at the
    // end of each pass.
    static MeshRenderer& AddBox(std::string name, Vec3 position, Vec3 scale, std::shared_ptr<Material> material) {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.Add<MeshRenderer>();
        renderer.mesh = Cube();
        renderer.materials = {std::move(material)};
        return renderer;
    }
    // The pixel shows whatever is frontmost there, so the point must lie on a surface the camera
    // can see and inside the picture. Rows count upwards from the bottom.
    static Color PixelAt(const Picture& picture, const Camera& camera, Vec3 world) {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        return picture.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    static Picture Draw() {
        Render::DrawFrame();
        return Capture::ReadFrame();
    }

    SmallApplication app;
};

TEST_F(RenderTest, BoxesAreDrawnInTheirColourAndMirroredOrBatchedCopiesAreLitTheSame) {
    Camera& camera = AddCamera({0, 1.5f, -6}, {10, 0, 0});
    AddSun();
    const auto red = Plain(Color::Hex(0xd02020));
    AddBox("Box", {-1.6f, 0, 0}, Vec3(1), red);
    // A negative scale on one axis turns the winding of the triangles round. If that were not made
    // good, the inner faces would show or the normals would point the wrong way. This box is drawn
    // by itself, the next one goes through the static path.
    AddBox("Mirrored", {0, 0, 0}, {-1, 1, 1}, red);
    AddBox("Static mirrored", {1.6f, 0, 0}, {1, -1, 1}, red).Owner().SetStatic(true);

    const Picture picture = Draw();
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 120);
    // The camera looks towards +z from above, so it sees the faces at z = -0.5 and y = 0.5. These
    // samples from the plain box are the reference for both copies.
    const Color front = PixelAt(picture, camera, {-1.6f, 0, -0.5f});
    const Color top = PixelAt(picture, camera, {-1.6f, 0.5f, 0.1f});
    EXPECT_GT(front.r, 0.35f);
    EXPECT_LT(front.g, front.r * 0.5f);
    EXPECT_LT(front.b, front.r * 0.5f);
    EXPECT_GT(Difference(front, top), 0.02f) << "faces that meet the sun at other angles are shaded differently";
    for (const float x : {0.0f, 1.6f}) {
        EXPECT_LT(Difference(PixelAt(picture, camera, {x, 0, -0.5f}), front), 0.03f) << "front of the copy at x=" << x;
        EXPECT_LT(Difference(PixelAt(picture, camera, {x, 0.5f, 0.1f}), top), 0.03f) << "top of the copy at x=" << x;
    }
    const Color sky = picture.At(100, 115);
    EXPECT_GT(sky.b, sky.r) << "the sky is behind the boxes";
    // Three boxes of 12 triangles make 36, so the count passes 30 only if the static one is
    // included.
    EXPECT_GT(Render::LastFrame().triangles, 30);
}

TEST_F(RenderTest, CamerasDrawOnlyTheLayersOfTheirMaskInDepthOrder) {
    Camera& camera = AddCamera({0, 0, -5});
    camera.cullingMask = ~LayerMask::Of(5);
    AddSun();
    AddBox("Shown", {-1, 0, 0}, Vec3(1), Plain(kRed, "Unlit"));
    AddBox("Hidden", {1, 0, 0}, Vec3(1), Plain(kRed, "Unlit")).Owner().SetLayer(5);
    // A second camera, drawn later over the right half, sees only layer 5 against plain green.
    Camera& overlay = AddCamera({0, 0, -5});
    overlay.Owner().SetTag("Untagged");
    overlay.depth = 1;
    overlay.cullingMask = LayerMask::Of(5);
    overlay.clearFlags = CameraClear::Color;
    overlay.background = kGreen;
    // The rectangle is in fractions of the frame: x from 0.75 for a width of 0.25 is columns 150
    // to 199 of 200. The sample at (190, 5) falls in its lower right corner, clear of the box that
    // this camera does see.
    overlay.viewport = {0.75f, 0, 0.25f, 1};

    const Picture picture = Draw();
    EXPECT_LT(Difference(PixelAt(picture, camera, {-1, 0, -0.5f}), kRed), 0.02f);
    EXPECT_GT(Difference(PixelAt(picture, camera, {1, 0, -0.5f}), kRed), 0.3f);
    EXPECT_LT(Difference(picture.At(190, 5), kGreen), 0.02f);
}

TEST_F(RenderTest, QualityLevelsSetHowFarTheWorldAndItsDetailsAreDrawn) {
    struct Case {
        int level;
        float distance;  // m
        bool detail;
        int minimumQuality;
        bool shown;
    };
    // The rows come in pairs that differ only in level: plain boxes at 300 m appear from level 1,
    // details at 150 m from level 2, and a box with a minimum quality of 2 not before that level,
    // even at 50 m.
    const Case cases[] = {
        {0, 300, false, 0, false}, {1, 300, false, 0, true}, {1, 150, true, 0, false},
        {2, 150, true, 0, true},   {1, 50, false, 2, false}, {2, 50, false, 2, true},
    };
    Camera& camera = AddCamera({0, 0, 0});
    // Fog would tint distant boxes, and the comparison with pure red would then fail for boxes
    // that are drawn.
    SceneObject::Create("Settings").Add<RenderSettings>().atmosphere.fog = false;
    for (const Case& test : cases) {
        // The size grows with the distance, 30 m at 300 m and 5 m at 50 m, so the box covers the
        // middle pixel at the same apparent size in each case.
        MeshRenderer& box = AddBox("Box", {0, 0, test.distance}, Vec3(test.distance / 10), Plain(kRed, "Unlit"));
        box.detail = test.detail;
        box.minimumQuality = test.minimumQuality;
        Quality::SetLevel(test.level);
        const bool shown = Difference(Draw().At(100, 60), kRed) < 0.02f;
        EXPECT_EQ(shown, test.shown) << "level " << test.level << " at " << test.distance << " m";
        DestroyNow(box.Owner());
    }
    // The last case left the level at 2, so the camera must report that level's distance.
    EXPECT_EQ(camera.DrawDistance(), Quality::Of(2).drawDistance);
}

TEST_F(RenderTest, ADistantShapeTakesOverBeyondItsDistance) {
    AddCamera({0, 0, 0});
    SceneObject::Create("Settings").Add<RenderSettings>().atmosphere.fog = false;
    auto distant = Cube();
    MeshData green = distant->Data();
    // Green goes into the vertex colours, which multiply the white material. The colour of the
    // pixel thus tells which of the two meshes was drawn: white for the box's own, green for the
    // distant one.
    green.colors.assign(green.positions.size(), kGreen);
    distant->SetData(std::move(green));
    for (const bool isStatic : {false, true}) {
        for (const float distance : {10.0f, 40.0f}) {
            MeshRenderer& box = AddBox("Box", {0, 0, distance}, Vec3(distance / 5), Plain(kWhite, "Unlit"));
            box.distantMesh = distant;
            box.distantFrom = 25;
            box.Owner().SetStatic(isStatic);
            // The switch is at 25 m, so the box at 10 m keeps its own mesh and the one at 40 m
            // uses the distant one. Both are tried as moving and as static objects.
            const Color expected = distance > 25 ? kGreen : kWhite;
            EXPECT_LT(Difference(Draw().At(100, 60), expected), 0.02f) << "static " << isStatic << " at " << distance;
            DestroyNow(box.Owner());
        }
    }
}

TEST_F(RenderTest, TheSunCastsAShadowMapAtTheTopLevelAndBlobsBeneathIt) {
    Camera& camera = AddCamera({0, 6, -8}, {35, 0, 0});
    AddSun({90, 0, 0});  // straight down
    // The blob reaches the ground that the box stands on, not the slab beside it, which is lit by the vertex alone.
    AddBox("Ground", {1.5f, -0.5f, 0}, {8, 1, 20}, Plain(Color::Hex(0x808080))).Owner().SetStatic(true);
    AddBox("Slab", {-6.5f, -0.5f, 0}, {8, 1, 20}, Plain(Color::Hex(0x808080)));
    MeshRenderer& box = AddBox("Box", {0, 1.5f, 0}, Vec3(1), Plain(kWhite));
    box.Owner().Add<BlobShadow>().radius = 1.5f;
    // The box hangs with its underside at y = 1, so the camera can look beneath it to the point
    // straight below. The other two points are 3.5 m to either side, beyond the blob's radius of
    // 1.5 m; the ground and the slab meet at x = -2.5.
    const Vec3 under{0, 0, 0}, aside{3.5f, 0, 0}, slab{-3.5f, 0, 0};

    for (const int level : {2, 1, 0}) {
        Quality::SetLevel(level);
        const Picture picture = Draw();
        const Color shaded = PixelAt(picture, camera, under), lit = PixelAt(picture, camera, aside);
        EXPECT_LT(shaded.r, lit.r * 0.8f) << "quality " << level;
        EXPECT_LT(Difference(lit, PixelAt(picture, camera, slab)), 0.02f) << "quality " << level;
    }
    Quality::SetLevel(1);
    // With the blob off, level 1 shows no shadow at all, so the darkening seen there above came
    // from the blob and not from a shadow map.
    box.Owner().Get<BlobShadow>()->SetEnabled(false);
    const Picture picture = Draw();
    EXPECT_LT(Difference(PixelAt(picture, camera, under), PixelAt(picture, camera, aside)), 0.02f);
}

TEST_F(RenderTest, PixelsDrawnCountEachSurfaceWhereTheDepthTestLetsItThrough) {
    Camera& camera = AddCamera({0, 0, -5});
    // The result is an average per pixel of the frame: 1 means each pixel was drawn once.
    EXPECT_NEAR(Render::PixelsDrawn(), 1.0, 1e-6) << "the sky alone";
    MeshRenderer& near = AddBox("Near", {0, 0, 0}, {2, 2, 0.1f}, Plain(kRed));
    AddBox("Far", {0, 0, 3}, {2, 2, 0.1f}, Plain(kGreen));  // wholly behind the near one
    EXPECT_NEAR(Render::PixelsDrawn(), 1.0, 1e-6) << "near to far, and the sky only where nothing stands";
    near.materials = {Plain(Color{1, 0, 0, 0.5f})};
    // Taken before the pixels are counted, so that the last check can show that counting leaves
    // later frames unchanged.
    const Color seen = PixelAt(Draw(), camera, {0, 0, 0});
    const double seeThrough = Render::PixelsDrawn();
    // The near box covers a few hundredths of the picture.
    EXPECT_GT(seeThrough, 1.03) << "a see-through surface is drawn over what stands behind it";
    EXPECT_LT(seeThrough, 1.5);
    EXPECT_LT(Difference(PixelAt(Draw(), camera, {0, 0, 0}), seen), 0.01f) << "the next frame is drawn as ever";
}

TEST_F(RenderTest, ParticlesAndSpritesShowTheirColours) {
    Camera& camera = AddCamera({0, 0, -5});
    SceneObject& smoke = SceneObject::Create("Smoke");
    smoke.GetTransform().SetPosition({-1, 0, 0});
    auto& particles = smoke.Add<ParticleSystem>();
    particles.playOnStart = false;
    particles.shape = EmitShape::Sphere;
    // With no radius and no speed all 20 particles stay on one point, and their layers add up to a
    // nearly full red in the middle.
    particles.radius = 0;
    particles.startSpeed = 0;
    particles.startColor = particles.endColor = kRed;
    particles.startSize = particles.endSize = 1;
    particles.Emit(20);
    SceneObject& sign = SceneObject::Create("Sign");
    sign.GetTransform().SetPosition({1, 0, 0});
    auto& sprite = sign.Add<SpriteRenderer>();
    // Of odd sides and drawn smaller than it is, so that it shows through its mipmaps.
    std::vector<std::uint8_t> blue(257 * 131 * 4, 0);
    // Four bytes make a pixel, and the third and fourth are blue and alpha: the picture is opaque
    // blue throughout.
    for (std::size_t at = 0; at < blue.size(); at += 4) blue[at + 2] = blue[at + 3] = 255;
    sprite.sprite = Texture::FromPixels(257, 131, std::move(blue));
    sprite.billboard = true;

    Picture picture = Draw();
    EXPECT_GT(PixelAt(picture, camera, {-1, 0, 0}).r, 0.9f);
    EXPECT_LT(Difference(PixelAt(picture, camera, {1, 0, 0}), Color{0, 0, 1}), 0.02f);
    particles.Stop(true);
    EXPECT_LT(Draw().At(int(camera.WorldToScreenPoint({-1, 0, 0}).x), 60).r, 0.9f);

    picture = Capture::RenderCamera(camera, 40, 30);
    ASSERT_EQ(picture.width, 40);
    EXPECT_LT(Difference(picture.At(25, 15), Color{0, 0, 1}), 0.02f) << "a camera drawn alone at its own size";
    // Nothing has been drawn to the frame since the last Draw, so this reads that picture again,
    // after the camera rendered elsewhere at 40 by 30.
    EXPECT_LT(Difference(PixelAt(Capture::ReadFrame(), camera, {1, 0, 0}), Color{0, 0, 1}), 0.02f)
        << "the frame on screen stays as it was";
}

TEST_F(RenderTest, OverlayQuadsLandOnTheirPixelsInsideTheirClip) {
    AddCamera({0, 0, -5});
    OverlayList list;
    list.vertices = {
        {{10, 20}, {0, 0}, kGreen}, {{50, 20}, {1, 0}, kGreen}, {{50, 40}, {1, 1}, kGreen}, {{10, 40}, {0, 1}, kGreen}};
    list.indices = {0, 2, 1, 0, 3, 2};
    // The one batch draws all six indices, clipped to x below 30. Of the quad from (10, 20) to
    // (50, 40) only columns 10 to 29 remain, so (31, 30) lies in the quad but is cut off, while
    // the other outside points miss the quad itself.
    list.batches = {{nullptr, Rect{{0, 0}, {30, 120}}, 0, 6}};
    Render::SubmitOverlay(0, std::move(list));

    const Picture picture = Draw();
    EXPECT_LT(Difference(picture.At(12, 22), kGreen), 0.01f);
    EXPECT_LT(Difference(picture.At(29, 39), kGreen), 0.01f);
    for (const Vec2& outside : {Vec2(31, 30), Vec2(20, 19), Vec2(20, 41), Vec2(9, 30)})
        EXPECT_GT(Difference(picture.At(int(outside.x), int(outside.y)), kGreen), 0.3f)
            << outside.x << ", " << outside.y;
    EXPECT_GT(Difference(Draw().At(12, 22), kGreen), 0.3f) << "an overlay lasts one frame";
}

TEST_F(RenderTest, ScreenPointsAndRaysMatchWhatTheCameraShows) {
    for (const bool orthographic : {false, true}) {
        Camera& camera = AddCamera({1, 2, -3}, {20, 30, 0});
        camera.orthographic = orthographic;
        const Vec3 world{2, 1, 4};
        const Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(screen), world), 1e-3f);
        const Ray ray = camera.ScreenPointToRay(Vec2(screen));
        // Projecting onto the ray's direction gives the nearest point on the ray, which holds only
        // for a direction of unit length. If the ray passes through the world point, the two
        // coincide.
        const Vec3 closest = ray.At(glm::dot(world - ray.origin, ray.direction));
        EXPECT_LT(glm::distance(closest, world), 1e-3f) << "orthographic " << orthographic;
        // A point straight ahead of the camera must land on the middle column, 100 of 200, in both
        // projections.
        EXPECT_NEAR(
            camera.WorldToScreenPoint(camera.GetTransform().Position() + camera.GetTransform().Forward() * 5.0f).x, 100,
            1e-3f);
    }
}

TEST_F(RenderTest, MaterialsReadTheirPropertiesAndNameTheFileWhenDamaged) {
    const auto material = Material::FromJson(Json::Parse(
        R"({"shader": "Transparent", "_MainColor": "#ff8000", "_Alpha": 0.5, "_MainTexScale": [2, 3], "wind": [1, 2, 3, 4]})"));
    EXPECT_EQ(material->GetShader().Name(), "Transparent");
    EXPECT_EQ(material->MainColor(), Color::Hex(0xff8000));
    EXPECT_EQ(material->Alpha(), 0.5f);
    // The first two numbers are the offset, zero as the JSON gives none, and the last two the
    // scale.
    EXPECT_EQ(material->MainTextureTransform(), Vec4(0, 0, 2, 3));
    EXPECT_EQ(material->GetVector("wind"), Vec4(1, 2, 3, 4));
    const auto copy = material->Copy();
    copy->SetColor("_MainColor", kRed);
    EXPECT_EQ(material->MainColor(), Color::Hex(0xff8000)) << "a copy changes alone";

    const std::pair<std::string, std::string> damaged[] = {
        {"{\"shader\": \"Glass\"}", "there is no shader \"Glass\""},
        {"{\"shader\": ", "Props/Crate.material.json"},
    };
    for (const auto& [text, expected] : damaged) {
        try {
            Material::Decode({"Props/Crate", text});
            // Reached only if decoding did not throw; the macro records the failure and lets the
            // remaining texts run.
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Props/Crate"), std::string::npos) << error.what();
        }
    }
    // Not a picture, and the header of a run-length picture that claims 30821×14882 pixels in a few bytes.
    using namespace std::string_literals;
    // The s suffix keeps the literal's whole length. A string built from a plain character pointer
    // would stop at the first zero byte.
    const std::string huge = "\0\0\x0b\0\0\0\0\0\0\0\0\0\x65\x78\x22\x3a\x20\x20\x7f"s;
    for (const std::string& bytes : {std::string("not a picture"), huge}) {
        try {
            Texture::Decode({"Textures/Rock", bytes});
            ADD_FAILURE();
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("Textures/Rock.png"), std::string::npos) << error.what();
        }
    }
}

TEST(RenderStartTest, OpensAnOffscreenWindowOrSaysWhatIsMissing) {
    SmallApplication app;
    app.options.width = 64;
    app.options.height = 48;
    app.Start();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Render::Start(app.options);
    Render::DrawFrame();
    EXPECT_EQ(Capture::ReadFrame().width, 64);
    Render::ShutDown();

    // An unknown driver, and no display at all: SDL would fall back to drawing off screen without a word.
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may no longer be valid once the variable is removed
    // below.
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // The empty entry stands for leaving the variable unset, so that SDL chooses a driver by
    // itself.
    for (const char* driver : {"no-such-driver", ""}) {
        if (*driver) {
            setenv("SDL_VIDEODRIVER", driver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        try {
            Render::Start(app.options);
            ADD_FAILURE() << "started with driver \"" << driver << "\"";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
        }
        // A failed start must leave the renderer stopped, or the next pass would not begin from a
        // clean state.
        EXPECT_FALSE(Render::Started());
    }
    unsetenv("SDL_VIDEODRIVER");
    if (display) setenv("DISPLAY", kept.c_str(), 1);
}

}  // namespace
}  // namespace dustline
