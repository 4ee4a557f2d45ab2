/*
 * Tests the scripts that road pieces carry, on small objects built from inline JSON: mirrored
 * curves, the arrow at an intersection, links between touching pieces, welding and merging of
 * meshes, and road themes. Several tests run a frame or two after building, which gives the
 * components time to find the objects they work on, and then call a component directly and read
 * back transforms, meshes or textures. AutoWeld is a plain function, so its test does without the
 * engine fixture.
 */
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/scene/Scenes.h"
#include "level/road_pieces/CurvedRoads.h"
#include "level/road_pieces/FixGapBetweenRoadPieces.h"
#include "level/road_pieces/IntersectionRoads.h"
#include "level/road_pieces/OptionalRoads.h"
#include "level/road_pieces/RoadPieces.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using RoadPiecesTest = EngineTest;

TEST_F(RoadPiecesTest, MirroringACurveTwiceRestoresIt) {
    // With isNewPivot set, the object that is mirrored is the parent of the one carrying the
    // component. Its scale of 2 shows that only the sign of x changes: 2 becomes -2 and then 2
    // again, never 1.
    SceneObject& newer = Build(R"json({"name": "CurveRight_5(PivotFix)", "scale": [2, 1, 1], "children": [
        {"name": "Body", "components": {"CurvedRoads": {"isNewPivot": true}}}]})json");
    Ref<CurvedRoads> newCurve = newer.FindChild("Body")->Get<CurvedRoads>();
    newCurve->TurnLeft();
    ExpectNear(newer.GetTransform().LocalScale(), {-2, 1, 1});
    newCurve->TurnRight();
    ExpectNear(newer.GetTransform().LocalScale(), {2, 1, 1});

    // Without the new pivot the component names the object to turn, here Bend. The tip stands
    // beside Bend and not under it, so mirroring Bend alone would leave the tip behind, and the
    // turn has to move it too.
    SceneObject& older = Build(R"json({"name": "CurveRight_5", "components": {"CurvedRoads": {"turnedObject": "Bend"}},
        "children": [{"name": "Bend"}, {"name": "Tip", "position": [20, 0, 20], "rotation": [0, 90, 0]}]})json");
    RunFrames(1);  // finds its tip
    Ref<CurvedRoads> oldCurve = older.Get<CurvedRoads>();
    ASSERT_TRUE(oldCurve->tipPoint);
    oldCurve->TurnLeft();
    Transform& tip = *older.FindChild("Tip")->Get<Transform>();
    // However the turn moves the tip, it must end up under the curve again.
    EXPECT_EQ(tip.Parent()->Name(), "CurveRight_5");
    ExpectNear(tip.Position(), {-20, 0, 20});  // carried over to the other side
    ExpectNear(older.FindChild("Bend")->GetTransform().LocalScale(), {-1, 1, 1});
    ExpectNear(tip.LocalScale(), {-1, 1, 1});
    // Turning back restores Bend's scale and takes the tip from x = -20 to 20, but the tip keeps
    // the -1 scale that the left turn gave it.
    oldCurve->TurnRight();
    ExpectNear(older.FindChild("Bend")->GetTransform().LocalScale(), {1, 1, 1});
    ExpectNear(tip.Position(), {20, 0, 20});
    ExpectNear(tip.LocalScale(), {-1, 1, 1});  // left as it was
}

TEST_F(RoadPiecesTest, AnIntersectionPointsOneArrowAtTheChosenExit) {
    SceneObject& crossing = Build(R"json({"name": "Cross_3", "components": {"IntersectionRoads": {
        "arrowToShowTip": {"name": "Arrow"}}}, "children": [
        {"name": "TipRight", "position": [10, 0, 5]}, {"name": "TipLeft", "position": [-10, 0, 5]},
        {"name": "TipFront", "position": [0, 0, 10]}, {"name": "ArrowSpawnPoint", "position": [0, 3, 5]}]})json");
    Ref<IntersectionRoads> roads = crossing.Get<IntersectionRoads>();
    // Clearing twice in a row must leave no stray arrow; the count of one further down would show
    // it.
    roads->SetAllFalse();
    roads->SetAllFalse();
    roads->isForwardTip = roads->isRightTip = true;  // the right wins
    RunFrames(1);
    std::size_t arrows = 0;
    // The arrow is counted among the scene's roots, as it is not made a child of the crossing.
    for (SceneObject* root : Scenes::Roots()) arrows += root->Name() == "Arrow(Clone)" ? 1 : 0;
    EXPECT_EQ(arrows, 1u);
    Transform& arrow = roads->instantiatedArrow->GetTransform();
    ExpectNear(arrow.Position(), {0, 3, 5});
    // From the spawn point (0, 3, 5) to TipRight (10, 0, 5) is (10, -3, 0). Had the forward exit
    // won, the direction would be (0, -3, 5).
    ExpectNear(arrow.Forward(), Normalized(Vec3(10, -3, 0)));

    // Being a root of its own, the arrow does not go with the crossing's children, so the
    // component has to remove it. The extra frame leaves room for that.
    DestroyNow(crossing);
    RunFrames(1);
    EXPECT_FALSE(Scenes::Find("Arrow(Clone)"));
}

TEST_F(RoadPiecesTest, PiecesWhoseBoxesTouchAreLinked) {
    SceneObject& first = Build(R"json({"name": "A_1", "components": {"RoadPieces": {}}, "children": [
        {"name": "Mesh", "components": {"MeshRenderer": {}, "BoxCollider": {"size": [2, 2, 2]}}}]})json");
    // Boxes of size 2 reach 1 to each side. The first ends at z = 1 and this one starts at 2 - 1 =
    // 1, so they share a face; the next starts at 1.1 and leaves a gap of 0.1.
    SceneObject& touching = Build(R"json({"name": "B_1", "position": [0, 0, 2], "components": {
        "BoxCollider": {"size": [2, 2, 2]}}})json");
    SceneObject& apart = Build(R"json({"name": "C_1", "position": [0, 0, 2.1], "components": {
        "BoxCollider": {"size": [2, 2, 2]}}})json");
    RunFrames(2);
    Ref<RoadPieces> piece = first.Get<RoadPieces>();
    // The distant piece is tried first, while no link exists yet, so an empty nextPiece really
    // means it was turned down.
    piece->DetectRoads(apart);
    EXPECT_FALSE(piece->nextPiece);
    piece->DetectRoads(touching);
    EXPECT_EQ(piece->nextPiece, Ref<SceneObject>(touching));
}

TEST(AutoWeldTest, MovesEachVertexOntoTheEarlierOnesThatReachIt) {
    // The second vertex is 0.2 from the first and moves onto it. The third is 0.4 from the first,
    // out of reach, but 0.2 from where the second stood originally, so it moves there, to 0.2, and
    // not on to 0.
    std::vector<Vec3> line{{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}};
    AutoWeld(line, 0.3f);
    EXPECT_EQ(line, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}}));

    // Against every pair compared in index order, on clouds dense enough to make chains.
    Random random(7);
    for (float threshold : {0.3f, 1.0f}) {
        std::vector<Vec3> cloud;
        for (int i = 0; i < 600; ++i)
            cloud.emplace_back(random.Range(0.f, 4.f), random.Range(0.f, 4.f), random.Range(0.f, 1.f));
        cloud.push_back(cloud[5]);  // a seam: the same place twice
        std::vector<Vec3> expected = cloud;
        for (std::size_t i = 0; i < cloud.size(); ++i) {
            for (std::size_t j = i + 1; j < cloud.size(); ++j) {
                // The source is the untouched cloud[i], while the target may already have been
                // moved by an earlier i. So the last earlier vertex within reach wins, measured
                // from where the target stands by then. Reading both from one array would give
                // other results for chains.
                if (glm::distance(cloud[i], expected[j]) < threshold) expected[j] = cloud[i];
            }
        }
        // AutoWeld changes the vector in place, which is why the expected result is worked out
        // before this call.
        AutoWeld(cloud, threshold);
        EXPECT_EQ(cloud, expected) << threshold;
    }
}

TEST_F(RoadPiecesTest, MergingARoadWeldsItsPiecesInWorldSpace) {
    MeshData quad;
    quad.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    quad.indices = {0, 1, 2};
    // Looks up Road by name each time it is called, so it may be defined before the road is built
    // but not used until then.
    auto piece = [&](const char* name, Vec3 at) {
        SceneObject& object = SceneObject::Create(name, Scenes::Find("Road")->GetTransform());
        object.GetTransform().SetLocalPosition(at);
        object.Add<MeshRenderer>().mesh = std::make_shared<Mesh>(quad);
    };
    SceneObject& road = Build(R"json({"name": "Road", "position": [0, 5, 0], "components": {
        "FixGapBetweenRoadPieces": {}}})json");
    road.Get<FixGapBetweenRoadPieces>()->StartR();
    EXPECT_TRUE(Logged("No child objects merge."));
    piece("A", {0, 0, 0});
    // One meshed piece beside a child without a mesh is not enough to merge. Once B is added the
    // merge goes through, with Empty still among the children.
    SceneObject::Create("Empty", road.GetTransform());
    road.Get<FixGapBetweenRoadPieces>()->StartR();
    EXPECT_TRUE(Logged("No child meshes merge."));
    EXPECT_FALSE(Scenes::Find("_Mesh"));

    piece("B", {1.1f, 0, 0});  // its first corner is 0.1 from A's last
    road.Get<FixGapBetweenRoadPieces>()->StartR();
    Ref<SceneObject> merged = Scenes::Find("_Mesh");
    ASSERT_TRUE(merged);
    const MeshData& data = merged->Get<MeshRenderer>()->mesh->Data();
    // Welding moves vertices but does not drop any: three from A and three from B remain.
    ASSERT_EQ(data.positions.size(), 6u);
    // In world space B's first corner stands at (1.1, 5, 0), within reach of A's corner at (1, 5,
    // 0), and snaps onto it. B's last corner, at 1.1 + 1 = 2.1, has no neighbour and stays. The 5
    // comes from the road's own height.
    ExpectNear(data.positions[3], {1, 5, 0});
    ExpectNear(data.positions[5], {2.1f, 5, 0});
}

TEST_F(RoadPiecesTest, ARoadThemeDressesTheMountainsAndEachPieceApart) {
    // Five materials on each mountain, one on each piece, all shared at first.
    Build(R"json({"name": "StartLine", "children": [{"name": "BaslangicDagi", "components": {
        "MeshRenderer": {"materials": [{}, {}, {}, {}, {}]}}}]})json");
    Build(R"json({"name": "FinishLine", "children": [{"name": "BitisDagi", "components": {
        "MeshRenderer": {"materials": [{}, {}, {}, {}, {}]}}}]})json");
    Build(R"json({"name": "Road", "children": [{"name": "A_1", "children": [{"name": "Mesh", "components": {
        "MeshRenderer": {"materials": [{}]}}}]}, {"name": "B_1"}]})json");
    SceneObject& themes = Build(R"json({"name": "Themes", "components": {"OptionalRoads": {}}})json");
    RunFrames(1);
    Ref<OptionalRoads> roads = themes.Get<OptionalRoads>();
    // B_1 counts as a road piece although it has no renderer, so setting a texture has to cope
    // with it.
    ASSERT_EQ(roads->roadObjects.size(), 2u);
    // Makes a new texture at each call. The pixels are all alike, but the checks compare pointers,
    // so each one can still be told from the others.
    auto texture = [] { return Texture::FromPixels(1, 1, {255, 255, 255, 255}); };
    for (int i = 0; i < 6; ++i) roads->optionalTextures.push_back(texture());
    roads->newMountainTexture = texture();
    roads->defaultMountainTexture = texture();

    roads->SetTexture(1);
    for (const Ref<SceneObject>& mountain : {roads->startLine, roads->finishLine}) {
        Ref<Renderer> renderer = mountain->Get<Renderer>();
        EXPECT_EQ(renderer->GetMaterial(3)->MainTexture(), roads->defaultMountainTexture);
        EXPECT_EQ(renderer->GetMaterial(4)->MainTexture(), roads->optionalTextures[1]);
    }
    Ref<Renderer> piece = Scenes::Find("Mesh")->Get<Renderer>();
    EXPECT_EQ(piece->GetMaterial()->MainTexture(), roads->optionalTextures[1]);

    roads->SetTexture(5);  // a theme beyond the mountains' retextures the road alone
    // The mountains still show texture 1 from the call before.
    EXPECT_EQ(roads->startLine->Get<Renderer>()->GetMaterial(4)->MainTexture(), roads->optionalTextures[1]);
    EXPECT_EQ(piece->GetMaterial()->MainTexture(), roads->optionalTextures[5]);
    // There are six textures, 0 to 5, so 6 is the first index past the end.
    EXPECT_THROW(roads->SetTexture(6), Error);
}

}  // namespace
}  // namespace dustline
