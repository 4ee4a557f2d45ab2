/*
 * Checks the road generator at two levels: how a kind, a set of bit flags, maps to a template in
 * the editor's kit, and what road comes out when its button is pressed. The mapping tests call
 * static functions and compare slots with the template names. The road tests type numbers into the
 * fields through Run and then walk the list of placed objects, which begins with the start line
 * and ends with the finish line. Both kinds of test need Open first, since the kit and the fields
 * come from the loaded scene.
 */
#include "editor/ZembrelLevelGenerator.h"

#include <tuple>

#include "editor/EditorTestDulk.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using G = ZembrelLevelGenerator;

class ZembrelLevelGeneratorTest : public EngineTest {
protected:
    void Open() {
        // No level of the project's own is loaded at start.
        if (!Preferences::HasKey("LastLevel")) Preferences::SetString("LastLevel", "LevelNone");
        Scenes::Load("levelEditor");
        ASSERT_TRUE(RunUntil([] { return bool(EditorTestDulk::Instance()); }, 5));
        RunFrames(2);
        editor = EditorTestDulk::Instance();
        // The generator sits on the same object as the editor, so it is fetched from there once
        // the editor exists.
        generator = editor->Owner().Get<ZembrelLevelGenerator>();
        ASSERT_TRUE(generator);
    }

    // Goes through the text fields and the button, so the parsing is tested along with the road.
    // The three steps follow in the order width, turn, climb.
    void Run(int length, int widthStep, int turnStep, int climbStep) {
        generator->lengthField->SetText(std::to_string(length));
        generator->lengthThresholdField->SetText(std::to_string(widthStep));
        generator->rotationThresholdField->SetText(std::to_string(turnStep));
        generator->altitudeThresholdField->SetText(std::to_string(climbStep));
        generator->GeneratorButton();
    }

    Ref<EditorTestDulk> editor;
    Ref<ZembrelLevelGenerator> generator;
};

/// A road kind's name in the kit, from its four flags.
std::string KindName(std::uint32_t width, std::uint32_t rotation, std::uint32_t altitude, std::uint32_t surface) {
    // The rough piece has a single name without width or direction, so it is settled before the
    // name is put together.
    if (surface == G::Rough) return "StraightRough";
    // The parts are joined in a fixed order: climb, Straight, turn, surface, width. Ascending,
    // Left, Concave and Normal give UpRightConcaveNormal.
    std::string name = altitude == G::Ascending ? "Up" : altitude == G::Descending ? "Down" : "";
    if (surface == G::SurfaceFlat) name += "Straight";
    if (rotation == G::Right || rotation == G::Left) name += "Right";  // a left turn is the right one mirrored
    if (surface == G::Concave) name += "Concave";
    if (surface == G::Convex) name += "Convex";
    switch (width) {
        case G::Wide: return name + "Wide";
        case G::Normal: return name + "Normal";
        case G::Narrow: return name + "Narrow";
        case G::ShrinkingWide: return name + "ShrinkingWide";
        case G::ShrinkingNormal: return name + "ShrinkingNormal";
        case G::ExpandingNormal: return name + "ExpandingNormal";
        default: return name + "ExpandingNarrow";
    }
}

TEST_F(ZembrelLevelGeneratorTest, EveryKindWithASlotFindsItsPieceInTheKit) {
    Open();
    const std::vector<TemplatePtr>& kit = editor->sceneObjects;
    ASSERT_GE(kit.size(), 72u);
    EXPECT_EQ(kit[G::kStartSlot]->Name(), "StartLine");
    EXPECT_EQ(kit[G::kFinishSlot]->Name(), "FinishLine");
    int kinds = 0;
    // The values of a group are neighbouring single bits, so a shift by one moves to the next
    // value. The four loops together try the combinations with one flag from each group.
    for (std::uint32_t width = G::Wide; width <= G::ExpandingNarrow; width <<= 1)
        for (std::uint32_t rotation = G::Forward; rotation <= G::Right; rotation <<= 1)
            for (std::uint32_t altitude = G::AltitudeFlat; altitude <= G::Descending; altitude <<= 1)
                for (std::uint32_t surface = G::SurfaceFlat; surface <= G::Rough; surface <<= 1) {
                    const auto [slot, mirrored] = G::SlotOf(width | rotation | altitude | surface);
                    // A negative slot means that the kit has no piece for this combination.
                    if (slot < 0) continue;
                    ++kinds;
                    EXPECT_EQ(kit[std::size_t(slot)]->Name(),
                              "Road_" + KindName(width, rotation, altitude, surface) + "(PivotFix)");
                    EXPECT_EQ(mirrored, rotation == G::Left);
                }
    // Guards against a mapping that quietly loses kinds, which the loop would skip without a
    // failure. Left and right kinds are counted separately although they share a template name.
    EXPECT_EQ(kinds, 68);
    // StraightWide already carries the forward flag, so adding Left sets two bits of the rotation
    // group.
    EXPECT_EQ(G::SlotOf(std::uint32_t(G::StraightWide) | G::Left).first, -1);  // two directions at once
}

TEST_F(ZembrelLevelGeneratorTest, TheNamedKindsTakeTheTemplatesOfTheirNames) {
    Open();
    const std::vector<TemplatePtr>& kit = editor->sceneObjects;
    const std::pair<G::RoadPieceType, std::string> kinds[] = {
        {G::StraightWide, "StraightWide"},
        {G::StraightRough, "StraightRough"},
        {G::DownConvexShrinkingNormal, "DownConvexShrinkingNormal"},
        {G::StraightExpandingNarrow, "StraightExpandingNarrow"},
        {G::UpRightConcaveNormal, "UpRightConcaveNormal"},
        {G::UpLeftConvexNarrow, "UpRightConvexNarrow"},  // the right-hand piece, mirrored
    };
    for (const auto& [kind, name] : kinds) {
        const auto [slot, mirrored] = G::SlotOf(kind);
        ASSERT_GE(slot, 0) << name;
        EXPECT_EQ(kit[std::size_t(slot)]->Name(), "Road_" + name + "(PivotFix)");
        // The flag must be set for the left turn in the table and clear for the others.
        EXPECT_EQ(mirrored, G::HasRotationState(kind, G::Left)) << name;
    }
    EXPECT_TRUE(G::HasWidthState(G::UpLeftConvexNarrow, G::Narrow));
    EXPECT_FALSE(G::HasAltitudeState(G::UpLeftConvexNarrow, G::Descending));
    EXPECT_TRUE(G::HasSurfaceState(G::StraightRough, G::Rough));

    // y against x: "<" is true when y is less than x.
    const std::tuple<const char*, float, float, bool> comparisons[] = {{"<", 5, 3, true},  {"<", 3, 5, false},
                                                                       {">", 3, 5, true},  {"==", 4, 4, true},
                                                                       {"<=", 4, 4, true}, {">=", 4, 3, false}};
    for (const auto& [logic, x, y, result] : comparisons) EXPECT_EQ(G::OperatorVal(logic, x, y), result) << logic;
    for (const char* logic : {"", "=<", "!="}) {
        try {
            G::OperatorVal(logic, 1, 2);
            // Reached only if the call returns, which means that the unknown operator was
            // accepted.
            ADD_FAILURE() << logic;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "INVALID LOGIC.");
        }
    }
}

TEST_F(ZembrelLevelGeneratorTest, ALengthOfOneIsTheLinesAroundOneWideStraight) {
    Open();
    // A length of 0 gives the same road as 1. The second pass also shows that a new run starts its
    // list afresh, since the size is 3 again and not 6.
    for (int length : {1, 0}) {
        Run(length, 5, 5, 5);
        ASSERT_EQ(generator->placed.size(), 3u);
        EXPECT_EQ(generator->placed[0]->Name(), "StartLine");
        EXPECT_EQ(generator->placed[1]->Name(), "Road_StraightWide(PivotFix)");
        EXPECT_EQ(generator->placed[2]->Name(), "FinishLine");
    }
    ExpectNear(generator->placed[0]->GetTransform().Position(), Vec3(0, 15, 0));
}

TEST_F(ZembrelLevelGeneratorTest, EachPieceSitsOnTheLastTipAndTheRoadTurnsOnceAtMost) {
    Open();
    Run(60, 3, 2, 3);
    ASSERT_GE(generator->placed.size(), 3u);
    float angle = 0;
    // Skips the start line at index 0 and the finish line at the end, but the first road piece is
    // still measured against the start line's tip.
    for (std::size_t i = 1; i + 1 < generator->placed.size(); ++i) {
        Ref<SceneObject> tip = generator->placed[i - 1]->FindChild("Tip");
        ASSERT_TRUE(tip) << generator->placed[i - 1]->Name();
        ExpectNear(generator->placed[i]->GetTransform().Position(), tip->GetTransform().Position(), 1e-2f);
        // A left turn is the right-hand piece with a negative x scale, so the name alone cannot
        // tell the two apart.
        const bool mirrored = generator->placed[i]->GetTransform().LocalScale().x < 0;
        // A turning piece counts as half a turn, with a sign for its side. Right then left gives
        // 180 and then 0, which passes; two rights in a row give 360 and fail.
        if (generator->placed[i]->Name().find("Right") != std::string::npos) angle += mirrored ? -180 : 180;
        EXPECT_LE(std::abs(angle), 180) << "at piece " << i;
        EXPECT_EQ(generator->placed[i]->Name().find("Down"), std::string::npos);
    }
    // The pieces belong to the level: the editor deletes, saves and undoes them like its own.
    EXPECT_EQ(editor->levelRoadsForDelete.size(), generator->placed.size() - 2);
    // One undo takes back the whole generated road, not just its last piece.
    editor->OnUndo();
    EXPECT_TRUE(editor->levelRoadsForDelete.empty());
    // The list keeps its entries after the undo, but the reference reads as empty because its
    // object is gone.
    EXPECT_FALSE(generator->placed[1]);
}

TEST_F(ZembrelLevelGeneratorTest, WideThresholdsKeepTheRoadStraightAndWide) {
    Open();
    // The width and climb steps equal the length and the turn step exceeds it, so no change comes
    // due before the road ends.
    Run(12, 12, 30, 12);
    for (std::size_t i = 1; i + 1 < generator->placed.size(); ++i)
        EXPECT_EQ(generator->placed[i]->Name(), "Road_StraightWide(PivotFix)");
}

TEST_F(ZembrelLevelGeneratorTest, ANumberThatIsNoWholeNumberPlacesNothing) {
    Open();
    generator->lengthField->SetText("12");
    generator->lengthThresholdField->SetText("4");
    // The bad number stands between valid ones. That not even the start line appears shows that
    // the fields are read before anything is placed.
    generator->rotationThresholdField->SetText("x");
    generator->altitudeThresholdField->SetText("4");
    EXPECT_THROW(generator->GeneratorButton(), Error);
    EXPECT_TRUE(editor->levelRoadsForDelete.empty());
    EXPECT_FALSE(Scenes::Find("StartLine"));
}

}  // namespace
}  // namespace dustline
