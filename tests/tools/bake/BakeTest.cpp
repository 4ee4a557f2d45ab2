/*
 * Bakes a small authored folder into bundles, then opens those bundles and checks names and bytes.
 * Two recipes and a probe component register themselves as static objects, so the baker can find
 * them by name. TinyAssets writes the sources and points the options at folders under one
 * temporary folder. The tests then alter the sources, the content or the recipe list and bake
 * again, reading the report, the files or the error.
 */
#include "bake/Bake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "bake/Recipe.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/scene/HandlerCall.h"
#include "engine/scene/Members.h"

namespace dustline::bake {
namespace {

namespace fs = std::filesystem;

void BakeBeep(Output& out) {
    // The last sample lies beyond full scale on purpose: the test expects it clipped to 32767.
    const float samples[] = {0, 0.5f, -0.5f, 1.5f};
    out.AddSound("Sounds/Beep", samples, 8000);
}
// Fails whenever it runs, because TinyAssets writes no such file. It runs only when a test adds
// its name to the recipes.
void BakeBroken(Output& out) { out.ReadJson("Recipes/Missing.json"); }
const Recipe kBeep("testBeep", BakeBeep);
const Recipe kBroken("testBroken", BakeBroken);

/// What a template can name: a field, a handler, an asset and a text.
class BakeProbe final : public Component {
public:
    int count = 0;
    HandlerCall onPoke;
    std::shared_ptr<Mesh> mesh;
    std::string key;

    // These names are what the authored JSON may use. A field that is not listed, such as "size",
    // is an error case below.
    void Describe(Members& members) override {
        members.Field("count", count);
        members.Field("onPoke", onPoke);
        members.Field("mesh", mesh);
        members.Field("key", key);
        members.Handler("OnPoke", &BakeProbe::OnPoke);
    }
    // Empty because the bake only has to find the handler by name.
    void OnPoke() {}
};
// Without this the authored files that use BakeProbe would fail as an unknown component does.
const Registered<BakeProbe> kBakeProbe;

/// The files in a bundle, by name.
std::map<std::string, std::string> ReadBundle(const std::string& path) {
    std::shared_ptr<Bundle> bundle = Bundle::Open(path);
    std::map<std::string, std::string> files;
    // The bytes are copied into the map, so they stay valid after the bundle is unloaded.
    for (const std::string& file : bundle->Files()) files[file] = bundle->Read(file);
    bundle->Unload();
    return files;
}

/// A small folder of authored files, baked into a content folder beside it.
struct TinyAssets {
    TinyAssets() {
        // The trailing comment is part of the input, so these bakes also rely on the reader
        // accepting comments in JSON.
        Write("project.json", R"({"productName": "Dustline", "bundleExtension": ".nimbi3d"} // tuned by hand)");
        Write("deployment.json", "{}");
        Write("Resources/GUI/Panel.json", R"({"name": "Panel"})");
        Write(
            "Resources/Icons/Star.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16"><rect width="24" height="16" fill="#f80"/></svg>)");
        Write("Bundles/items/Coin.json", "{}");
        Write("Bundles/items/Props/Barrel.json", "{}");
        Write("Levels/Level1.json", R"({"pieces": []})");
        // Lies among the levels but must stay out of their bundle.
        Write("Levels/notes.txt", "not a level");
        MeshData triangle;
        triangle.positions = {Vec3(0), kUp, kRight};
        triangle.indices = {0, 1, 2};
        Write("Resources/Meshes/Triangle.glb", EncodeGlb(triangle));
        Write("Resources/Localisation/en.json", R"({"Hello": "Hello"})");
        // Everything that a template names is there: the mesh, the text, and a handler on another object.
        Write("Bundles/items/Poker.json", R"({"components": {"BakeProbe": {"count": 2, "onPoke": "OnPoke",
                                             "mesh": "Meshes/Triangle", "key": "Hello"}}})");
        // Caller has to name its target, since the handler it means sits on another object. The
        // sibling case in the error table leaves the target out and must fail.
        Write("Resources/Scenes/Test.scene.json", R"({"objects": [
                  {"name": "Target", "components": {"BakeProbe": {}}},
                  {"name": "Caller", "components": {"BakeProbe": {"onPoke": {"handler": "OnPoke", "target": "Target"}}}}
              ]})");
        options.assetsFolder = folder.Path() + "/Assets";
        options.contentFolder = folder.Path() + "/content";
        options.cacheFolder = folder.Path() + "/cache";
        // The list must be set here, since the failing-recipe case appends to it through the
        // option.
        options.recipes = std::vector<std::string>{"testBeep"};
    }

    // Creates missing parent folders and replaces an existing file, so a test can call it again to
    // change a source.
    void Write(const std::string& path, std::string_view bytes) {
        const std::string full = folder.Path() + "/Assets/" + path;
        Files::CreateFolders(fs::path(full).parent_path().string());
        Files::Replace(full, bytes);
    }
    std::string Content(const std::string& file) const { return options.contentFolder + "/" + file; }

    /// The error that the bake raises.
    std::string BakeError() {
        // Only Error counts as the bake's own failure; another exception goes on to the test. A
        // bake that succeeds is recorded as a failure here.
        try {
            Bake(options);
        } catch (const Error& error) {
            return error.what();
        }
        ADD_FAILURE() << "the bake went through";
        return "";
    }

    Files::TemporaryFolder folder;
    BakeOptions options;
};

// Each test gets a TinyAssets of its own, so its folders, cache included, start out fresh.
class BakeTest : public testing::Test, protected TinyAssets {};

TEST_F(BakeTest, AuthoredFilesRecipesAndFontsLandInTheirBundles) {
    BakeReport report = Bake(options);
    EXPECT_EQ(report.recipesRun, 1);

    auto resources = ReadBundle(Content("resources.nimbi3d"));
    EXPECT_EQ(resources.at("GUI/Panel.json"), R"({"name": "Panel"})");
    EXPECT_FALSE(resources.contains("Icons/Star.svg"));
    const std::string& png = resources.at("Icons/Star.png");
    // Guards the header reads below. A PNG holds its width in bytes 16 to 19 and its height in 20
    // to 23, highest byte first, so bytes 19 and 23 are enough for 24 and 16. The two differ, so
    // swapping them would show.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(std::uint8_t(png[19]), 24);  // the drawing's own width and height, from the header
    EXPECT_EQ(std::uint8_t(png[23]), 16);
    // TinyAssets writes no fonts, so the bake itself has to supply them.
    EXPECT_GT(resources.at("Fonts/Play-Bold.ttf").size(), 10000u);
    EXPECT_GT(resources.at("Fonts/DejaVuSans.ttf").size(), 10000u);

    // 16-bit mono PCM, clipped to full scale.
    const std::string& wav = resources.at("Sounds/Beep.wav");
    // A header of 44 bytes, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(std::uint8_t(wav[34]), 16);
    // The fourth sample starts at 44 + 3 * 2 = 50, low byte first. It was 1.5 and must come out at
    // full scale.
    EXPECT_EQ(std::uint8_t(wav[50]) | std::uint8_t(wav[51]) << 8, 32767);

    auto items = ReadBundle(Content("items.nimbi3d"));
    // Coin, Props/Barrel and Poker; a subfolder stays part of the name.
    EXPECT_EQ(items.size(), 3u);
    EXPECT_TRUE(items.contains("Props/Barrel.json"));
    auto levels = ReadBundle(Content("levels.nimbi3d"));
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_TRUE(levels.contains("Level1.json"));

    EXPECT_TRUE(Files::Exists(Content("project.json")));
    EXPECT_TRUE(Files::Exists(Content("deployment.json")));
    EXPECT_TRUE(Files::Exists(Content("Play-Bold.ttf.licence.txt")));
    EXPECT_TRUE(Files::Exists(Content("DejaVuSans.ttf.licence.txt")));
}

TEST_F(BakeTest, BakingAgainGivesTheSameBytesAndReusesRecipes) {
    Bake(options);
    const std::string first = Files::Read(Content("resources.nimbi3d"));
    // The content goes but the cache folder stays, so the recipe's result is reused while the
    // bundle has to be written anew, with the same bytes.
    fs::remove_all(options.contentFolder);
    BakeReport again = Bake(options);
    EXPECT_EQ(again.recipesReused, 1);
    EXPECT_EQ(again.recipesRun, 0);
    EXPECT_EQ(Files::Read(Content("resources.nimbi3d")), first);

    // Unchanged bundles are left alone; one whose folder has gone goes too.
    fs::remove_all(options.assetsFolder + "/Bundles/items");
    BakeReport third = Bake(options);
    // Removing the items folder must not cause any other bundle to be rewritten.
    EXPECT_TRUE(third.bundlesWritten.empty());
    EXPECT_FALSE(Files::Exists(Content("items.nimbi3d")));
}

TEST_F(BakeTest, ARecipeRunsAgainWhenWhatItReadChanges) {
    Write("Recipes/Sounds.json", R"({"effects": {"Click": {"notes": [2000], "tail": 0.01}}})");
    options.recipes = std::vector<std::string>{"sounds"};
    EXPECT_EQ(Bake(options).recipesRun, 1);
    // Nothing has changed since the last bake, so the cached result serves. The edit after it must
    // make that result stale.
    EXPECT_EQ(Bake(options).recipesReused, 1);
    Write("Recipes/Sounds.json", R"({"effects": {"Click": {"notes": [2000], "tail": 0.02}}})");
    EXPECT_EQ(Bake(options).recipesRun, 1);
    const std::string click = ReadBundle(Content("resources.nimbi3d")).at("Sounds/Click.wav");
    // 882 samples are the new tail of 0.02 s at 44100 samples a second. The old tail of 0.01 s
    // would give 441, so a stale sound would show in the size.
    EXPECT_EQ(click.size(), 44u + 2 * 882);
}

TEST(BakeErrorTest, ErrorsNameTheFileOrRecipe) {
    // Each case makes one change to an otherwise good folder, and the error must contain its last
    // text. For the file made twice, the authored Beep.wav collides with the one that testBeep
    // produces.
    const struct {
        const char* fault;
        std::function<void(TinyAssets&)> make;
        const char* named;
    } cases[] = {
        {"a damaged drawing", [](TinyAssets& a) { a.Write("Resources/Icons/Bad.svg", "<svg this is not"); },
         "Icons/Bad.svg"},
        {"a file made twice", [](TinyAssets& a) { a.Write("Resources/Sounds/Beep.wav", "RIFF"); }, "Sounds/Beep.wav"},
        {"a failing recipe", [](TinyAssets& a) { a.options.recipes->push_back("testBroken"); }, "testBroken"},
        {"a damaged project", [](TinyAssets& a) { a.Write("project.json", "{\"bundleExtension\": "); }, "project.json"},
        {"a bundle named as the resources", [](TinyAssets& a) { a.Write("Bundles/resources/A.json", "{}"); },
         "Bundles/resources"},
        {"an unknown component",
         [](TinyAssets& a) { a.Write("Resources/GUI/Bad.json", R"({"components": {"NoSuchPart": {}}})"); },
         "GUI/Bad.json: "},
        {"an unknown field",
         [](TinyAssets& a) { a.Write("Bundles/items/Bad.json", R"({"components": {"BakeProbe": {"size": 1}}})"); },
         "items:Bad.json: "},
        {"an unknown handler",
         [](TinyAssets& a) {
             // The probe has just one handler, OnPoke, so this name cannot be found.
             a.Write("Resources/Scenes/Bad.scene.json",
                     R"({"objects": [{"components": {"BakeProbe": {"onPoke": "OnNothing"}}}]})");
         },
         "Scenes/Bad.scene.json: "},
        {"a handler on a sibling, which a press would not find",
         [](TinyAssets& a) {
             a.Write("Resources/GUI/Bad.json", R"({"children": [{"components": {"BakeProbe": {}}},
                                                   {"name": "Caller", "components": {"Button": {"onClick": "OnPoke"}}}]})");
         },
         "GUI/Bad.json: object \"Caller\" calls OnPoke"},
        {"an unknown asset",
         [](TinyAssets& a) {
             // Triangle is the only mesh that TinyAssets writes.
             a.Write("Resources/GUI/Bad.json", R"({"components": {"BakeProbe": {"mesh": "Meshes/Square"}}})");
         },
         "Meshes/Square"},
        {"an unknown text",
         [](TinyAssets& a) {
             // The text table holds only "Hello". The component sits on a child, so the check has
             // to go below the root object.
             a.Write("Resources/GUI/Bad.json", R"({"children": [{"components": {"BakeProbe": {"key": "Bye"}}}]})");
         },
         "GUI/Bad.json: "},
    };
    for (const auto& c : cases) {
        // A new folder for every case, so that one fault cannot hide or cause another.
        TinyAssets assets;
        c.make(assets);
        std::string error = assets.BakeError();
        EXPECT_NE(error.find(c.named), std::string::npos) << c.fault << ": " << error;
    }
}

}  // namespace
}  // namespace dustline::bake
