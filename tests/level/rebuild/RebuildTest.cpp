/*
 * Checks Rebuild, which turns a LevelData record into scene objects by copying templates under
 * parents found by name. The fixture keeps an older, a newer and an environment list of templates,
 * and tests may add to them before Templates() gathers them. One test goes full circle: it places
 * copies, captures them, rebuilds from the capture and captures again. The others feed records
 * written by hand to pin down the choice of parents and templates, what is discarded, the limit on
 * growth, the amount of work and the options for test play.
 */
#include "level/rebuild/Rebuild.h"

#include "engine/core/Json.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

TemplatePtr Made(std::string_view json) { return Template::FromJson(Json::Parse(json)); }

// Road stands away from the origin, so that a mix-up of local and world positions shows in the
// comparisons.
constexpr const char* kSkeleton = R"json({"name": "LevelRoot", "children": [
    {"name": "Road", "position": [9, 9, 9]}, {"name": "Items"}, {"name": "StaticObjects"}]})json";

class RebuildTest : public EngineTest {
protected:
    // The bend's Tip is off to one side, at x = 20, so that mirroring the piece moves it visibly.
    // StartLine's StartPoint is a child that a capture records as an entry of its own.
    std::vector<TemplatePtr> older{
        Made(
            R"json({"name": "CurveRight_2", "children": [{"name": "Bend"}, {"name": "Tip", "position": [20, 0, 20]}]})json"),
        Made(R"json({"name": "Coin"})json"),
        Made(R"json({"name": "StartLine", "children": [{"name": "Tip"}, {"name": "StartPoint"}]})json"),
        Made(R"json({"name": "FinishLine"})json"),
    };
    std::vector<TemplatePtr> newer{
        Made(R"json({"name": "Straight_1(PivotFix)", "children": [{"name": "Tip", "position": [0, 0, 20]}]})json"),
    };
    std::vector<TemplatePtr> environment{
        Made(R"json({"name": "Rock1", "components": {"MeshRenderer": {}}})json"),
    };
    RebuildTemplates Templates() const { return {older, newer, environment}; }

    /// Places a copy of a template as the editor does, and returns it.
    static SceneObject& Place(const TemplatePtr& original, std::string_view parent, Vec3 position, Vec3 angles,
                              Vec3 scale = Vec3(1)) {
        SceneObject& copy = Instantiate(*original, Scenes::Find(parent)->GetTransform());
        // A record stores an object's name and Rebuild looks templates up by it, so the copy must
        // bear exactly its template's name.
        copy.SetName(original->Name());
        copy.GetTransform().SetLocalPosition(position);
        copy.GetTransform().SetLocalEulerAngles(angles);
        copy.GetTransform().SetLocalScale(scale);
        return copy;
    }
};

// Entries are compared index by index, so the order counts too. Level pieces are compared by name,
// parent, pose and scale, environment pieces by name and position only. A size mismatch ends this
// helper before the loop can index past the shorter list, but the calling test goes on.
void ExpectSamePieces(const LevelData& a, const LevelData& b) {
    ASSERT_EQ(a.levelPieces.size(), b.levelPieces.size());
    for (std::size_t i = 0; i < a.levelPieces.size(); ++i) {
        const LevelPieces &x = a.levelPieces[i], &y = b.levelPieces[i];
        EXPECT_EQ(x.pieceName, y.pieceName);
        EXPECT_EQ(x.parentName, y.parentName) << x.pieceName;
        ExpectNear(x.parentPosition, y.parentPosition);
        ExpectNear(x.pieceLocalPosition, y.pieceLocalPosition);
        ExpectNear(ToEuler(x.pieceLocalRotation), ToEuler(y.pieceLocalRotation));
        ExpectNear(x.localScale, y.localScale);
    }
    ASSERT_EQ(a.environmentPieces.size(), b.environmentPieces.size());
    for (std::size_t i = 0; i < a.environmentPieces.size(); ++i) {
        EXPECT_EQ(a.environmentPieces[i].pieceName, b.environmentPieces[i].pieceName);
        ExpectNear(a.environmentPieces[i].pieceLocalPosition, b.environmentPieces[i].pieceLocalPosition);
    }
}

TEST_F(RebuildTest, CaptureThenRebuildGivesTheSameObjectsAndPoses) {
    // Only this first skeleton is moved. The one built later starts without the offset, so finding
    // it there at the end shows that Rebuild moves the root as well.
    Build(kSkeleton).GetTransform().SetLocalPosition({5, 0, -3});
    Build(R"json({"name": "EnvironmentRoot"})json");
    Place(older[2], "StaticObjects", {0, 15, 0}, {0, 30, 0}).SetName("StartLine");
    Place(newer[0], "Road", {0, 15, 0}, {0, 30, 0});
    Place(older[0], "Road", {10, 15, 17}, {0, 30, 0}, {-1, 1, 1});  // the left-hand bend
    Place(older[0], "Road", {30, 15, 17}, {5, 120, 0});
    Place(older[1], "Items", {1, 16, 2}, {0, 0, 0});
    Place(environment[0], "EnvironmentRoot", {40, 0, 0}, {0, 45, 0}, {2, 2, 2});
    LevelData captured;
    captured.GetPieces();
    // Four for the skeleton (LevelRoot, Road, Items, StaticObjects), two for StartLine and its
    // StartPoint, one for the straight, two for each of the two bends with their Bend child, and
    // one for the coin: 4 + 2 + 1 + 4 + 1 = 12. Tips are not recorded.
    ASSERT_EQ(captured.levelPieces.size(), 12u);

    // Parents are looked up by name, so the old roots must be gone before their namesakes are
    // built.
    DestroyNow(Scenes::Find("LevelRoot"));
    DestroyNow(Scenes::Find("EnvironmentRoot"));
    SceneObject& levelRoot = Build(kSkeleton);
    SceneObject& environmentRoot = Build(R"json({"name": "EnvironmentRoot"})json");
    // The record goes through its JSON text on the way, so the round trip also covers writing and
    // parsing.
    const RebuildResult result =
        Rebuild(ParseLevelData(ToJson(captured), "captured"), &levelRoot, &environmentRoot, Templates());
    // Of the twelve entries only the five placed pieces yield objects. The skeleton's names,
    // StartPoint and Bend match no template; the last two come back as children of the copies.
    EXPECT_EQ(result.levelPieces.size(), 5u);
    EXPECT_EQ(result.environmentPieces.size(), 1u);
    LevelData rebuilt;
    rebuilt.GetPieces();
    ExpectSamePieces(rebuilt, captured);
    ExpectNear(levelRoot.GetTransform().Position(), {5, 0, -3});
    // The mirrored bend's tip lies where the mirrored template puts it.
    Transform& road = *Scenes::Find("Road")->Get<Transform>();
    // Child 0 is the straight, placed first. The tip's (20, 0, 20) becomes (-20, 0, 20) under the
    // scale of -1 in x, is then turned by 30 degrees and shifted by the piece's position, all
    // within Road's space.
    ExpectNear(road.Child(1).Find("Tip")->Position(),
               road.TransformPoint(Vec3(10, 15, 17) + FromEuler({0, 30, 0}) * Vec3(-20, 0, 20)));
}

TEST_F(RebuildTest, EachEntryBuildsUnderEveryParentOfItsNameAndMovesThem) {
    SceneObject& root = Build(R"json({"name": "LevelRoot", "children": [
        {"name": "Slot"}, {"name": "Road", "children": [{"name": "Slot"}, {"name": "Slot", "active": false}]},
        {"name": "Holder", "children": [{"name": "Slot"}]}]})json");
    LevelData record;
    LevelPieces coin;
    coin.pieceName = "Coin";
    coin.parentName = "Slot";
    // The parent's own local position: each active Slot starts at the origin and ends at (0, 3,
    // 0), and the coin's position counts from there.
    coin.parentPosition = {0, 3, 0};
    coin.pieceLocalPosition = {1, 0, 0};
    record.levelPieces = {coin, coin};
    const RebuildResult result = Rebuild(record, &root, nullptr, Templates());
    EXPECT_EQ(result.levelPieces.size(), 6u);  // two under each active slot; none under the inactive one
    // The walk has to pass over the inactive Slot, which got no coins and would fail the count of
    // two.
    for (SceneObject* object : root.Tree()) {
        if (object->Name() != "Slot") continue;
        ExpectNear(object->GetTransform().LocalPosition(), {0, 3, 0});
        EXPECT_EQ(object->GetTransform().ChildCount(), 2);
        ExpectNear(object->GetTransform().Child(0).LocalPosition(), {1, 0, 0});
    }
}

TEST_F(RebuildTest, TheGameBuilderChoosesAndDiscardsByFamily) {
    // Templates that share a name carry different tags, so the tag of a built copy tells which of
    // them was used.
    older.push_back(Made(R"json({"name": "Straight_1(PivotFix)", "tag": "older"})json"));
    newer.push_back(Made(R"json({"name": "Straight_1(PivotFix)", "tag": "second"})json"));
    environment.push_back(Made(R"json({"name": "Rock1", "tag": "twin"})json"));
    environment.push_back(Made(R"json({"name": "GroundNew"})json"));
    SceneObject& root =
        Build(R"json({"name": "LevelRoot", "children": [{"name": "Road"}, {"name": "FinishLine"}]})json");
    SceneObject& decor = Build(R"json({"name": "EnvironmentRoot"})json");
    // With the default options newPivot picks the list: true looks in the newer templates only,
    // false in the older ones.
    auto piece = [](std::string name, std::string parent, bool newPivot) {
        LevelPieces entry;
        entry.pieceName = std::move(name);
        entry.parentName = std::move(parent);
        entry.isNewPivot = newPivot;
        return entry;
    };
    LevelData record;
    record.levelPieces = {piece("Straight_1(PivotFix)", "Road", true),  // the first of that name in the newer list
                          piece("Coin", "FinishLine", false),           // older, under the finish: taken away
                          piece("Straight_1(PivotFix)", "FinishLine", true),
                          piece("Coin", "Road", true)};  // only in the older list: nothing
    EnvironmentPieces rock, ground;
    rock.pieceName = "Rock1";
    rock.parentName = "EnvironmentRoot";
    ground.pieceName = "GroundNew";
    ground.parentName = "EnvironmentRoot";
    record.environmentPieces = {rock, ground};

    const RebuildResult result = Rebuild(record, &root, &decor, Templates());
    // A frame passes before children are counted, which gives discarded pieces time to leave the
    // scene.
    RunFrames(1);
    Transform& road = *Scenes::Find("Road")->Get<Transform>();
    ASSERT_EQ(road.ChildCount(), 1);
    EXPECT_EQ(road.Child(0).Owner().Tag(), "");
    Transform& finish = *Scenes::Find("FinishLine")->Get<Transform>();
    ASSERT_EQ(finish.ChildCount(), 1);
    EXPECT_EQ(finish.Child(0).Owner().Name(), "Straight_1(PivotFix)");
    // One Rock1 entry builds both templates of that name, whereas a level piece takes just the
    // first match in its list.
    ASSERT_EQ(decor.GetTransform().ChildCount(), 2);  // both rocks; the ground is gone
    EXPECT_EQ(decor.GetTransform().Child(1).Owner().Tag(), "twin");
    SceneObject& first = decor.GetTransform().Child(0).Owner();
    EXPECT_TRUE(first.IsStatic());
    EXPECT_FALSE(first.Get<MeshRenderer>()->castShadows);
    EXPECT_FALSE(first.Get<MeshRenderer>()->receiveShadows);
    // The first and the third entry. The coin under the finish was discarded and is not reported,
    // and the last entry found no template.
    EXPECT_EQ(result.levelPieces.size(), 2u);

    // Every match, from both lists, for test play.
    RebuildOptions everyMatch;
    everyMatch.everyMatch = true;
    everyMatch.discard = RebuildOptions::Discard::FenceUnderFinish;
    LevelData again;
    again.levelPieces = {piece("Straight_1(PivotFix)", "Road", false), piece("Coin", "FinishLine", false)};
    Rebuild(again, &root, nullptr, Templates(), everyMatch);
    RunFrames(1);
    // Road had one child and gains three, one from the older list and two from the newer, although
    // the entry's newPivot is false. FinishLine keeps its straight and gains the coin, since this
    // discard rule removes fences and not coins.
    EXPECT_EQ(road.ChildCount(), 4);
    EXPECT_EQ(finish.ChildCount(), 2);
}

TEST_F(RebuildTest, AnEntryNeverBuildsOnItsOwnCopiesAndMultiplyingRecordsAreRefused) {
    older.push_back(Made(R"json({"name": "X"})json"));
    SceneObject& root = Build(R"json({"name": "LevelRoot", "children": [{"name": "X"}]})json");
    // The piece is its own parent's namesake. An entry has to settle its parents before it makes
    // copies, or it would go on finding the copies it has just made.
    LevelPieces doubling;
    doubling.pieceName = "X";
    doubling.parentName = "X";
    LevelData record;
    record.levelPieces.assign(10, doubling);  // each entry doubles the X objects
    // The entries build 1, 2, 4 and so on up to 512 objects, 1023 in all; with the X from the
    // scene, 1024 now bear the name.
    EXPECT_EQ(Rebuild(record, &root, nullptr, Templates()).levelPieces.size(), 1023u);

    const int before = Scenes::ObjectCount();
    // Forty more doublings would start from those 1024 objects and multiply them by two to the
    // fortieth. The unchanged object count below shows that a refused record leaves nothing behind
    // in the scene.
    record.levelPieces.assign(40, doubling);
    EXPECT_THROW(Rebuild(record, &root, nullptr, Templates()), Error);
    EXPECT_EQ(Scenes::ObjectCount(), before);
}

TEST_F(RebuildTest, WorkGrowsWithTheEntriesAlone) {
    auto build = [&](std::size_t count) {
        SceneObject& root = Build(kSkeleton);
        LevelData record;
        LevelPieces coin;
        coin.pieceName = "Coin";
        coin.parentName = "Items";
        record.levelPieces.assign(count, coin);
        // Each coin gets its own z, so the last child's position, 999 for a thousand entries,
        // shows that the order is kept.
        for (std::size_t i = 0; i < count; ++i) record.levelPieces[i].pieceLocalPosition = {0, 0, float(i)};
        const RebuildResult result = Rebuild(record, &root, nullptr, Templates());
        Transform& items = *root.GetTransform().Find("Items");
        EXPECT_EQ(items.ChildCount(), int(count));
        ExpectNear(items.Child(int(count) - 1).LocalPosition(), {0, 0, float(count - 1)});
        DestroyNow(root);
        return result.steps;
    };
    const std::size_t hundred = build(100), thousand = build(1000);
    // Steps are counted instead of time, so the result does not hang on the machine's speed. Ten
    // times the entries may cost less than twelve times the steps; work that grew with the square
    // would cost about a hundred times.
    EXPECT_LT(thousand, hundred * 12);
}

TEST_F(RebuildTest, TestPlayMakesEveryMatchOnItsOwnLayerAndDropsFencesAtTheFinish) {
    // Two coins share a name, so one entry must yield two pieces. The first is static, to show
    // that test play clears the flag, and the second has a child, to show that the layer reaches
    // the whole tree.
    std::vector<TemplatePtr> handedOver{Made(R"json({"name": "Coin", "static": true})json"),
                                        Made(R"json({"name": "Coin", "children": [{"name": "Shine"}]})json"),
                                        Made(R"json({"name": "WoodenFence_2"})json")};
    SceneObject& root =
        Build(R"json({"name": "LevelRoot", "children": [{"name": "Items"}, {"name": "FinishLine"}]})json");
    LevelPieces coin, fence;
    coin.pieceName = "Coin";
    coin.parentName = "Items";
    fence.pieceName = "WoodenFence_2";
    fence.parentName = "FinishLine";
    LevelData record;
    record.levelPieces = {coin, fence};
    const RebuildResult result = Rebuild(record, &root, nullptr, {handedOver, {}, {}}, RebuildOptions::TestPlay());
    RunFrames(1);
    // Both coins and no fence: the discarded piece is missing from the result as well as from the
    // scene.
    ASSERT_EQ(result.levelPieces.size(), 2u);
    EXPECT_EQ(root.FindChild("FinishLine")->GetTransform().ChildCount(), 0);
    const int layer = LayerNamed("EnvironmentPiece");
    for (const Ref<SceneObject>& piece : result.levelPieces) {
        EXPECT_FALSE(piece->IsStatic());
        for (SceneObject* object : piece->Tree()) EXPECT_EQ(object->Layer(), layer);
    }
}

}  // namespace
}  // namespace dustline
