/*
 * Packs two small zip bundles into a fresh content folder, starts the engine on it, and checks how
 * asset ids are turned into decoded, shared objects. An id with a prefix such as
 * "items:Props/Crate" leads to the bundle of that name, and one without a prefix leads to the
 * resources. The tests follow an asset from its archive entry through Note::Decode into the shared
 * cache, and then through release, unloading and reopening. Note counts its decodes in a static,
 * which is how a cached load is told from a fresh one. Damaged archives are made by writing
 * altered bytes next to the good ones.
 */
#include "engine/assets/Bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "support/SmallApplication.h"
#include "support/Zip.h"

namespace dustline {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A kind of asset for these tests: a line of text. One that starts with "bad" is damaged.
struct Note : Asset {
    static constexpr std::string_view kExtension = ".note";
    // Shared by the whole process, so it carries over from test to test until the fixture resets
    // it.
    static inline int decoded = 0;

    // Throws before it counts, so decoded holds successful decodes and a damaged note leaves it
    // unchanged.
    static std::shared_ptr<Note> Decode(const AssetFile& file) {
        if (file.bytes.starts_with("bad")) throw Error("not a note");
        ++decoded;
        auto note = std::make_shared<Note>();
        note->text = file.bytes;
        return note;
    }
    std::string text;
};

// The archives must be in the content folder before Start, and the counter is cleared last so that
// nothing decoded during the start is counted.
class BundleTest : public testing::Test {
protected:
    BundleTest() {
        WriteZip(app.Content() + "/resources.nimbi3d", {{"GUI/HudScreen.note", "the hud"},
                                                        {"GUI/Kit/", ""},
                                                        {"Data/CarData.xml", "<cars/>"},
                                                        {"Data/Broken.note", "bad note"}});
        // Barrel exists as both .note and .json, so a lookup has to go by the extension as well as
        // by the path.
        WriteZip(app.Content() + "/items.nimbi3d", {{"Props/Crate.note", "a crate"},
                                                    {"Props/Barrel.note", "a barrel"},
                                                    {"Props/Barrel.json", "{}"},
                                                    {"Lists/Set.json", "[1]"}});
        app.Start();
        Note::decoded = 0;
    }

    SmallApplication app;
};

TEST_F(BundleTest, IdsLeadToTheResourcesOrToANamedBundle) {
    auto hud = Assets::Load<Note>("GUI/HudScreen");
    EXPECT_EQ(hud->text, "the hud");
    EXPECT_EQ(hud->AssetId(), "GUI/HudScreen");
    EXPECT_EQ(hud->AssetName(), "HudScreen");
    // The part before the colon picks the bundle and stays in AssetId, while AssetName is just the
    // last part of the path.
    auto barrel = Assets::Load<Note>("items:Props/Barrel");
    EXPECT_EQ(barrel->text, "a barrel");
    EXPECT_EQ(barrel->AssetId(), "items:Props/Barrel");
    EXPECT_EQ(barrel->AssetName(), "Barrel");

    // The expected list is sorted, unlike the order of packing, and leaves out the folder entry
    // GUI/Kit/.
    EXPECT_EQ(Bundle::Named("")->Files(),
              (std::vector<std::string>{"Data/Broken.note", "Data/CarData.xml", "GUI/HudScreen.note"}));
    EXPECT_EQ(Bundle::Named("items")->Name(), "items");
    // List gives back ids with the bundle prefix and without the extension, ready to pass to Load.
    // Barrel.json is filtered out by the extension.
    EXPECT_EQ(Assets::List("items:Props/", ".note"),
              (std::vector<std::string>{"items:Props/Barrel", "items:Props/Crate"}));
    EXPECT_EQ(Assets::List("GUI", ".note"), std::vector<std::string>{"GUI/HudScreen"});
    // ReadText takes an id without an extension and finds .xml and .json files alike. It returns a
    // pointer that is null when nothing matches, whereas ReadFile wants the extension spelled out.
    EXPECT_EQ(*Assets::ReadText("Data/CarData"), "<cars/>");
    EXPECT_EQ(*Assets::ReadText("items:Lists/Set"), "[1]");
    EXPECT_EQ(Assets::ReadText("Data/LevelData"), nullptr);
    EXPECT_EQ(Assets::ReadFile("items:Props/Barrel.json"), "{}");
    EXPECT_EQ(Bundle::Named("items")->LoadAll<Note>().size(), 2u);

    EXPECT_TRUE(Assets::Exists("items:Props/Crate", ".note"));
    EXPECT_FALSE(Assets::Exists("items:Props/Crate", ".json"));
    // An unknown bundle is answered with false, not with an error.
    EXPECT_FALSE(Assets::Exists("elsewhere:Props/Crate", ".note"));
    EXPECT_EQ(Assets::TryLoad<Note>("items:Props/Anvil"), nullptr);
    EXPECT_EQ(Assets::TryLoad<Note>("ghost:Anvil"), nullptr);
}

TEST_F(BundleTest, AssetsAreSharedUntilNothingUsesThem) {
    auto first = Assets::Load<Note>("items:Props/Crate");
    EXPECT_EQ(Assets::Load<Note>("items:Props/Crate"), first);
    EXPECT_EQ(Note::decoded, 1);
    Assets::ReleaseUnused();
    EXPECT_EQ(Assets::Load<Note>("items:Props/Crate"), first);  // still in use

    // A weak pointer watches the note without keeping it alive. Once first is reset, a cache entry
    // is all that could still hold it, and ReleaseUnused has to drop that.
    std::weak_ptr<Note> watched = first;
    first.reset();
    Assets::ReleaseUnused();
    EXPECT_TRUE(watched.expired());
    Assets::Load<Note>("items:Props/Crate");
    EXPECT_EQ(Note::decoded, 2);
}

TEST_F(BundleTest, AnAssetInUseOutlivesItsUnloadedBundle) {
    std::shared_ptr<Bundle> items = Bundle::Named("items");
    auto barrel = Assets::Load<Note>("items:Props/Barrel");
    // Opening the path of a bundle that is already loaded gives the same object, not a second
    // copy.
    EXPECT_EQ(Bundle::Open(app.Content() + "/items.nimbi3d"), items);
    items->Unload();
    // The test lets go of its own handle too, so the note has to live on without the bundle. It
    // can, since Decode copied the bytes into its text.
    items.reset();
    EXPECT_TRUE(Bundle::Loaded().empty());
    EXPECT_EQ(barrel->text, "a barrel");
    // The old barrel is still held here, so the new one cannot land at the same address and the
    // comparison is sound.
    EXPECT_NE(Assets::Load<Note>("items:Props/Barrel"), barrel);  // opened and decoded afresh
}

TEST_F(BundleTest, AMissingOrDamagedFileRaisesAnErrorThatNamesIt) {
    std::string ghost = app.Content() + "/ghost.nimbi3d";
    EXPECT_THAT([] { Assets::Load<Note>("ghost:Anvil"); }, ThrowsMessage<Error>(HasSubstr(ghost)));
    // The message must carry both the id that was asked for and the entry name with its extension.
    EXPECT_THAT([] { Assets::Load<Note>("items:Props/Anvil"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("items:Props/Anvil"), HasSubstr("Props/Anvil.note"))));
    EXPECT_THAT([] { Assets::Load<Note>("Data/Broken"); },
                ThrowsMessage<Error>(
                    AllOf(HasSubstr("Data/Broken.note"), HasSubstr("resources.nimbi3d"), HasSubstr("not a note"))));
    // TryLoad gives null for an absent asset, but damage still raises.
    EXPECT_THROW(Assets::TryLoad<Note>("Data/Broken"), Error);

    std::string whole = Files::Read(app.Content() + "/items.nimbi3d");
    std::string spoilt = whole;
    // One changed letter keeps the sizes and offsets in the archive valid, so the bundle still
    // opens. Decode would accept "A barrel", so the error must come from a check of the stored
    // bytes. The search needs the text to lie uncompressed in the archive.
    spoilt[spoilt.find("a barrel")] = 'A';
    // A zip keeps its directory at the end, so cutting the file in half loses it.
    const std::pair<const char*, std::string> damaged[] = {
        {"text", "this is no zip at all"},
        {"empty", ""},
        {"cut", whole.substr(0, whole.size() / 2)},
    };
    for (const auto& [name, bytes] : damaged) {
        std::string path = fmt::format("{}/{}.nimbi3d", app.Content(), name);
        Files::Replace(path, bytes);
        EXPECT_THAT([&] { Bundle::Named(name); }, ThrowsMessage<Error>(HasSubstr(path))) << name;
    }
    std::string path = app.Content() + "/spoilt.nimbi3d";
    Files::Replace(path, spoilt);
    // Damage to one entry leaves its neighbours readable.
    EXPECT_EQ(Assets::Load<Note>("spoilt:Props/Crate")->text, "a crate");
    EXPECT_THAT([] { Assets::Load<Note>("spoilt:Props/Barrel"); },
                ThrowsMessage<Error>(AllOf(HasSubstr(path), HasSubstr("Props/Barrel.note"))));
}

TEST_F(BundleTest, TwoBundlesCannotShareAName) {
    Files::TemporaryFolder other;
    WriteZip(other.Path() + "/items.nimbi3d", {{"Props/Other.note", "another"}});
    // Loads the first items bundle so that the name is taken. The second file has the same stem in
    // another folder, and the stem is what gives a bundle its name.
    Bundle::Named("items");
    EXPECT_THAT([&] { Bundle::Open(other.Path() + "/items.nimbi3d"); },
                ThrowsMessage<Error>(HasSubstr("already loaded")));
    Bundle::Named("items")->Unload();
    Bundle::Open(other.Path() + "/items.nimbi3d");
    EXPECT_EQ(Assets::Load<Note>("items:Props/Other")->text, "another");  // the name now leads to the other
}

}  // namespace
}  // namespace dustline
