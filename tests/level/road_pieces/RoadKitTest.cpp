/*
 * Loads the RoadKit scene and works it through its own buttons, checking which textures the theme
 * buttons put on the road and the mountains, and which decor is laid from Env.json. Each test
 * calls Open() first, since the objects that Press() and the checks look up come with the scene. A
 * press travels through the virtual pointer at the button's place on the screen, so layout and
 * input are tested along with what the button does.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/VirtualDevice.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectLayout.h"
#include "level/record/LevelData.h"
#include "level/road_pieces/OptionalRoads.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// The road kit's show ground, its buttons pressed as a developer presses them.
class RoadKitTest : public EngineTest {
protected:
    void Open() {
        Scenes::Load("RoadKit");
        ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find("LevelRoot")); }, 5));
        RunFrames(2);
    }

    // The pointer goes down and up in separate frames, so the interface sees it held before it is
    // released. The point is computed once, before the press, so both halves land on the same spot
    // even if the button moves.
    void Press(std::string_view button) {
        Ref<SceneObject> found = Scenes::Find(button);
        ASSERT_TRUE(found) << button;
        const Vec2 at = found->Get<RectLayout>()->ScreenRect().Center();
        VirtualDevice::PointerDown(0, at);
        RunFrames(1);
        VirtualDevice::PointerUp(0, at);
        RunFrames(1);
    }

    // Road pieces are read at slot 0; the mountains carry their rock at slot 3 and the road's
    // texture at slot 4.
    static std::shared_ptr<Texture> Drawn(const Ref<SceneObject>& object, int slot = 0) {
        return object->GetInChildren<Renderer>()->GetMaterial(slot)->MainTexture();
    }
};

TEST_F(RoadKitTest, EachThemeButtonDressesEveryRoadPieceAndBothMountains) {
    Open();
    Ref<OptionalRoads> roads = Scenes::Find("LevelRoot")->Get<OptionalRoads>();
    ASSERT_EQ(roads->optionalTextures.size(), 4u);
    ASSERT_TRUE(roads->startLine && roads->finishLine);
    // The road's pieces, and nothing that lies on them.
    ASSERT_GT(roads->roadObjects.size(), 10u);
    for (const Ref<SceneObject>& piece : roads->roadObjects) EXPECT_EQ(piece->Tag(), "Road") << piece->Name();

    struct Case {
        const char* button;
        int theme;
        std::shared_ptr<Texture> rock;
    };
    // Only theme 1 goes with the default rock. Theme 0 is pressed last, after 1 and 2 have changed
    // the textures, so it cannot pass merely on what the scene showed when it opened.
    for (const Case& c :
         {Case{"Canyon road", 1, roads->defaultMountainTexture}, Case{"Alpine road", 2, roads->newMountainTexture},
          Case{"Desert road", 0, roads->newMountainTexture}}) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        const std::shared_ptr<Texture>& road = roads->optionalTextures[std::size_t(c.theme)];
        for (const Ref<SceneObject>& piece : roads->roadObjects) EXPECT_EQ(Drawn(piece), road) << piece->Name();
        for (const Ref<SceneObject>& mountain : {roads->startLine, roads->finishLine}) {
            EXPECT_EQ(Drawn(mountain, 3), c.rock);
            EXPECT_EQ(Drawn(mountain, 4), road);
        }
    }
    // Were the two rocks one texture, the checks on slot 3 could not tell the themes apart.
    EXPECT_NE(roads->defaultMountainTexture, roads->newMountainTexture);
}

TEST_F(RoadKitTest, SavedDecorLaysTheDecorLastSavedAndNothingBeforeItIsPressed) {
    Open();
    Ref<SceneObject> root = Scenes::Find("EnvironmentRoot");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);  // and no error for the file that is not there

    Press("Saved decor");
    // Nothing has been saved yet, so the press must report the file by name and leave the root
    // empty.
    EXPECT_TRUE(TakeError("Env.json"));
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);

    // As the editor saves it: the root, and a boulder placed under it, static in its template.
    LevelData record;
    EnvironmentPieces environmentRoot, boulder;
    // The root is listed as a piece of its own because the boulder names it as parent. It must not
    // be laid a second time: the count below is 1, and that one child is the boulder.
    environmentRoot.pieceName = "EnvironmentRoot";
    boulder.pieceName = "Boulder";
    boulder.parentName = "EnvironmentRoot";
    boulder.pieceLocalPosition = {4, -40, 30};
    record.environmentPieces = {environmentRoot, boulder};
    // Written between two presses of the same button, so the file has to be read at the press and
    // not once when the scene opens.
    WriteLevelFile(Application::DataFolder() + "/Env.json", record);
    Press("Saved decor");
    ASSERT_EQ(root->GetTransform().ChildCount(), 1);
    SceneObject& laid = root->GetTransform().Child(0).Owner();
    EXPECT_EQ(laid.Name(), "Boulder");
    ExpectNear(laid.GetTransform().Position(), {4, -40, 30});
    EXPECT_FALSE(laid.IsStatic());
    ASSERT_TRUE(laid.Get<Collider>());
    EXPECT_TRUE(laid.Get<Collider>()->Enabled());  // laid to be looked at, and walked into
}

}  // namespace
}  // namespace dustline
