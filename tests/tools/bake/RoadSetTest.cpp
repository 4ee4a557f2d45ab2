#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

// The baked road sets, as the level editor and the road generator use them.
namespace dustline {
namespace {

using RoadSetTest = EngineTest;

std::vector<std::string> ListOf(std::string_view id) {
    const Json list = Json::Parse(Assets::ReadFile(std::string(id) + ".list.json"));
    std::vector<std::string> ids;
    for (const Json& item : list.Items()) ids.push_back(item.AsText());
    return ids;
}

bool IsRoadPiece(std::string_view name) { return name.find('_') != std::string_view::npos; }

const char* const kTips[] = {"Tip", "TipRight", "TipLeft", "TipFront", "OldTip"};

/// The driven surface's points that lie across a seam: where the mesh of `part` meets the plane through the
/// seam's origin, across its forward axis, in the seam's own metres (x right, y up).
std::vector<Vec3> SeamPoints(SceneObject& piece, std::string_view part, const Transform& seam) {
    Ref<SceneObject> holder = piece.FindChild(part);
    if (!holder) ADD_FAILURE() << piece.Name() << " has no " << part;
    if (!holder) return {};
    const Transform& model = holder->GetTransform();
    const Quat back = Inverse(seam.Rotation());
    std::vector<Vec3> points;
    for (Vec3 p : holder->Get<MeshRenderer>()->mesh->Data().positions) {
        const Vec3 local = back * (TransformPoint(model.LocalToWorld(), p) - seam.Position());
        if (std::abs(local.z) < 1e-3f && local.y > -0.35f) points.push_back(local);
    }
    return points;
}

/// Every point of each seam lies within a millimetre of a point of the other.
void ExpectSameSeam(const std::vector<Vec3>& a, const std::vector<Vec3>& b, const std::string& what) {
    ASSERT_GE(a.size(), 13u) << what;
    ASSERT_GE(b.size(), 13u) << what;
    auto covered = [](const std::vector<Vec3>& from, const std::vector<Vec3>& by) {
        for (Vec3 p : from) {
            float nearest = INFINITY;
            for (Vec3 q : by) nearest = std::min(nearest, glm::length(p - q));
            if (nearest > 1e-3f) return false;
        }
        return true;
    };
    EXPECT_TRUE(covered(a, b) && covered(b, a)) << what;
}

float HalfWidth(const std::vector<Vec3>& seam) {
    float half = 0;
    for (Vec3 p : seam) half = std::max(half, std::abs(p.x));
    return half;
}

struct Kit {
    SceneObject* parent;

    /// A piece placed by itself, as the editor turns and mirrors one.
    SceneObject& Lay(const std::string& id, Vec3 at, float yaw, float mirror) const {
        SceneObject& piece = Instantiate(*Assets::Load<Template>(id), parent->Get<Transform>());
        Transform& t = piece.GetTransform();
        t.SetLocalPosition(at);
        t.SetLocalEulerAngles(Vec3(0, yaw, 0));
        const float scale = std::abs(t.LocalScale().y);
        t.SetLocalScale(Vec3(mirror * scale, scale, scale));
        return piece;
    }

    /// A piece put on a connection point as the editor puts one: its origin on the point, turned like it, then
    /// moved under the road's parent, its scale set afresh. An older piece takes the point's mirror and passes
    /// it on to its own "Tip".
    SceneObject& Join(const std::string& id, Transform& tip, float mirror) const {
        SceneObject& piece = Instantiate(*Assets::Load<Template>(id), tip);
        Transform& t = piece.GetTransform();
        t.SetLocalPosition(Vec3(0));
        t.SetLocalRotation(Quat());
        const bool older = piece.Name().find("(PivotFix)") == std::string::npos;
        t.SetLocalScale(older ? Vec3(0.1f) : Vec3(1));
        t.SetParent(parent->Get<Transform>(), Keep::WorldPose);
        if (older) {
            t.SetLocalScale(Vec3(tip.LocalScale().x * 0.1f, 0.1f, 0.1f));
            piece.FindChild("Tip")->GetTransform().SetLocalScale(tip.LocalScale());
        } else {
            t.SetLocalScale(Vec3(mirror, 1, 1));
        }
        return piece;
    }
};

/// Every road piece, plain and mirrored, meets a straight of its width at each end and each exit without a gap or
/// a step, on either side of the seam: the next piece may be mirrored too.
TEST_F(RoadSetTest, EveryPieceJoinsTheNextAtEachEndPlainOrMirrored) {
    Kit kit{&SceneObject::Create("Road")};
    struct Family {
        std::vector<std::string> ids;
        std::vector<std::string> straights;  // one of each width
    };
    const Family families[] = {
        {ListOf("items:Lists/NewSet"),
         {"items:Road/StraightWide", "items:Road/StraightNormal", "items:Road/StraightNarrow"}},
        {ListOf("items:Lists/OldSet"), {"items:Road/Old/Straight"}},
    };
    for (const Family& family : families) {
        // The width of each straight, measured at its start.
        std::vector<float> widths;
        for (const std::string& id : family.straights) {
            SceneObject& straight = kit.Lay(id, Vec3(0), 0, 1);
            widths.push_back(HalfWidth(SeamPoints(straight, "Model", straight.GetTransform())));
            DestroyNow(straight);
        }
        auto straightFor = [&](const std::vector<Vec3>& seam) -> std::string {
            for (std::size_t i = 0; i < widths.size(); ++i) {
                if (std::abs(widths[i] - HalfWidth(seam)) < 1e-3f) return family.straights[i];
            }
            return "";
        };
        int seams = 0;
        for (const std::string& id : family.ids) {
            if (!IsRoadPiece(Assets::Load<Template>(id)->Name())) continue;
            SCOPED_TRACE(id);
            for (float mirror : {1.0f, -1.0f}) {
                for (float nextMirror : {1.0f, -1.0f}) {
                    // The piece on a straight, and a straight on each of the piece's exits.
                    SceneObject& probe = kit.Lay(id, Vec3(0), 0, 1);
                    const std::string before = straightFor(SeamPoints(probe, "Model", probe.GetTransform()));
                    DestroyNow(probe);
                    ASSERT_FALSE(before.empty()) << "no straight has the width of its start";
                    SceneObject& first = kit.Lay(before, Vec3(3, 15, -7), 30, mirror);
                    Transform& firstTip = first.FindChild("Tip")->GetTransform();
                    SceneObject& piece = kit.Join(id, firstTip, nextMirror);
                    ExpectSameSeam(SeamPoints(first, "Model", firstTip),
                                   SeamPoints(piece, "Model", piece.GetTransform()),
                                   fmt::format("its start, mirrored {} then {}", mirror, nextMirror));
                    for (const char* name : kTips) {
                        Ref<SceneObject> tip = piece.FindChild(name);
                        if (!tip) continue;
                        const std::vector<Vec3> end = SeamPoints(piece, "Model", tip->GetTransform());
                        const std::string after = straightFor(end);
                        ASSERT_FALSE(after.empty()) << name << ": no straight has the width of this end";
                        SceneObject& next = kit.Join(after, tip->GetTransform(), mirror);
                        ExpectSameSeam(end, SeamPoints(next, "Model", next.GetTransform()),
                                       fmt::format("{}, mirrored {} then {}", name, nextMirror, mirror));
                        DestroyNow(next);
                        ++seams;
                    }
                    for (SceneObject* made : {&first, &piece}) DestroyNow(*made);
                }
            }
        }
        EXPECT_GT(seams, 4 * 4);
    }

    // The lines: the first pieces join the start line's "Tip" (newer) and "OldTip" (older); the finish line, turned
    // round on the last piece's tip, carries the road on.
    SceneObject& start = kit.Lay("items:Props/StartLine", Vec3(0, 15, 0), 0, 1);
    for (auto [tip, id] :
         {std::pair{"Tip", "items:Road/StraightWide"}, std::pair{"OldTip", "items:Road/Old/Straight"}}) {
        Transform& at = start.FindChild(tip)->GetTransform();
        SceneObject& next = kit.Join(id, at, 1);
        ExpectSameSeam(SeamPoints(start, "Slab", at), SeamPoints(next, "Model", next.GetTransform()), tip);
    }
    SceneObject& last = kit.Lay("items:Road/StraightRightWide", Vec3(0), 0, -1);
    Transform& lastTip = last.FindChild("Tip")->GetTransform();
    SceneObject& finish = Instantiate(*Assets::Load<Template>("items:Props/FinishLine"), lastTip);
    finish.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));
    finish.GetTransform().SetParent(kit.parent->Get<Transform>(), Keep::WorldPose);
    ExpectSameSeam(SeamPoints(last, "Model", lastTip), SeamPoints(finish, "Slab", finish.GetTransform()), "finish");
}

/// The newer set in the road generator's slot order; the older one without the mark. Both hold the lines.
TEST_F(RoadSetTest, TheNewerSetFillsTheGeneratorsSlotsInOrder) {
    std::vector<std::string> kinds;
    const char* const widths[] = {"Wide", "Normal", "Narrow"};
    const char* const shapes[] = {"DownStraight", "UpStraight", "Straight", "UpConcave",
                                  "DownConcave",  "DownConvex", "UpConvex"};
    const char* const turns[] = {"StraightRight", "UpRightConcave", "DownRightConcave", "DownRightConvex",
                                 "UpRightConvex"};
    for (const char* width : widths) {
        for (const char* shape : shapes) kinds.push_back(std::string(shape) + width);
    }
    kinds.push_back("StraightRough");
    for (const char* width : widths) {
        for (const char* turn : turns) kinds.push_back(std::string(turn) + width);
    }
    for (auto [width, widening] : {std::pair{"ShrinkingWide", "StraightExpandingNormal"},
                                   std::pair{"ShrinkingNormal", "StraightExpandingNarrow"}}) {
        for (int i = 0; i < 7; ++i) {
            if (i == 3) kinds.push_back(widening);
            kinds.push_back(std::string(shapes[i]) + width);
        }
    }
    ASSERT_EQ(kinds.size(), 53u);

    const std::vector<std::string> newer = ListOf("items:Lists/NewSet");
    ASSERT_GE(newer.size(), 72u);
    auto name = [&](std::size_t slot) { return Assets::Load<Template>(newer[slot])->Name(); };
    for (std::size_t slot = 0; slot < kinds.size(); ++slot) EXPECT_EQ(name(slot), "Road_" + kinds[slot] + "(PivotFix)");
    for (std::size_t slot = kinds.size(); slot < 70; ++slot) {
        EXPECT_TRUE(IsRoadPiece(name(slot)) && name(slot).ends_with("(PivotFix)")) << slot << ": " << name(slot);
    }
    EXPECT_EQ(name(70), "StartLine");
    EXPECT_EQ(name(71), "FinishLine");

    std::set<std::string> older;
    for (const std::string& id : ListOf("items:Lists/OldSet")) older.insert(Assets::Load<Template>(id)->Name());
    for (const char* line : {"StartLine", "FinishLine", "Coin"}) EXPECT_TRUE(older.contains(line)) << line;
    for (const std::string& piece : older) EXPECT_EQ(piece.find("PivotFix"), std::string::npos) << piece;
}

/// Levels are rebuilt by name alone, so no part of a template may bear a template's name, only connection points
/// carry "Tip", and every road piece is tagged, has its "Tip" and, at a crossing, its exits.
TEST_F(RoadSetTest, TemplatesKeepToTheNamingRules) {
    std::vector<std::string> ids;
    for (const char* list : {"items:Lists/NewSet", "items:Lists/OldSet", "items:Lists/Environment"}) {
        for (const std::string& id : ListOf(list)) ids.push_back(id);
    }
    std::set<std::string> names;
    for (const std::string& id : ids) names.insert(Assets::Load<Template>(id)->Name());
    const std::set<std::string> tips(std::begin(kTips), std::end(kTips));
    for (const std::string& id : ids) {
        SceneObject& copy = Instantiate(*Assets::Load<Template>(id));
        const std::string name = Assets::Load<Template>(id)->Name();
        SCOPED_TRACE(name);
        for (SceneObject* part : copy.Tree(Search::All)) {
            if (part == &copy) continue;
            EXPECT_FALSE(names.contains(part->Name())) << part->Name();
            if (part->Name().find("Tip") != std::string::npos) {
                EXPECT_TRUE(tips.contains(part->Name())) << part->Name();
            }
        }
        EXPECT_EQ(name.find("Tip"), std::string::npos);
        if (IsRoadPiece(name)) {
            EXPECT_EQ(copy.Tag(), "Road");
            EXPECT_TRUE(copy.FindChild("Tip"));
            EXPECT_EQ(name.find("_106_"), std::string::npos);
            EXPECT_EQ(name.find("_107_"), std::string::npos);
        }
        if (copy.FindChild("TipRight")) {
            EXPECT_TRUE(copy.FindChild("TipLeft") && copy.FindChild("ArrowSpawnPoint"));
        }
        DestroyNow(copy);
    }
}

/// A checkpoint laid down with the editor's angles stands upright and faces along its piece; a column stretched by
/// the editor's negative z scale hangs from its piece down to the ground.
TEST_F(RoadSetTest, PropsStandAsTheEditorPlacesThem) {
    SceneObject& piece = Instantiate(*Assets::Load<Template>("items:Road/StraightRightNormal"));
    piece.GetTransform().SetLocalEulerAngles(Vec3(0, 70, 0));
    SceneObject& checkpoint = Instantiate(*Assets::Load<Template>("items:Props/CheckPoint"), piece.GetTransform());
    checkpoint.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    const Transform& gate = checkpoint.FindChild("Gate")->GetTransform();
    ExpectNear(gate.Up(), kUp);
    ExpectNear(gate.Forward(), piece.GetTransform().Forward());

    SceneObject& column = Instantiate(*Assets::Load<Template>("items:Props/Column"));
    column.GetTransform().SetLocalPosition(Vec3(0, 30, 0));
    column.GetTransform().SetLocalScale(Vec3(1, 1, 20.0f / -10));
    Bounds bounds;
    for (Vec3 p : column.Get<MeshRenderer>()->mesh->Data().positions)
        bounds.Add(TransformPoint(column.GetTransform().LocalToWorld(), p));
    EXPECT_NEAR(bounds.max.y, 30, 0.01f);
    EXPECT_NEAR(bounds.min.y, 10, 0.01f);
}

/// Where the segment from `from` to `to` first meets the triangle, as a fraction of its length; none: a negative.
float SegmentHits(Vec3 from, Vec3 to, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 along = to - from, ab = b - a, ac = c - a, p = glm::cross(along, ac);
    const float det = glm::dot(ab, p);
    if (std::abs(det) < 1e-9f) return -1;
    const Vec3 s = from - a;
    const float u = glm::dot(s, p) / det;
    const Vec3 q = glm::cross(s, ab);
    const float v = glm::dot(along, q) / det, t = glm::dot(ac, q) / det;
    return u < 0 || v < 0 || u + v > 1 || t < 0 || t > 1 ? -1 : t;
}

/// The chase camera of the farthest-drawn car, behind and above the car waiting on the start line, sees it: nothing
/// the line draws, its mountain and the tunnel's mouth among them, lies between them.
TEST_F(RoadSetTest, TheChaseCameraSeesTheCarOnTheStartLine) {
    SceneObject& line = Instantiate(*Assets::Load<Template>("items:Props/StartLine"));
    line.GetTransform().SetLocalPosition(Vec3(0, -0.6f, -4));
    const Transform& start = line.FindChild("StartPoint")->GetTransform();
    ExpectNear(start.Position(), Vec3(0));
    const float distance = 10, height = 5;
    const Vec3 eye = start.Position() - start.Forward() * distance + kUp * height;
    for (const Ref<MeshRenderer>& renderer : line.GetAllInChildren<MeshRenderer>()) {
        const MeshData& mesh = renderer->mesh->Data();
        const Mat4& toWorld = renderer->GetTransform().LocalToWorld();
        for (Vec3 onCar : {Vec3(0, 0.5f, 0), Vec3(0, 1.5f, 0), Vec3(0, 1, -2), Vec3(0, 1, 2)}) {
            const Vec3 target = start.Position() + start.Rotation() * onCar;
            bool blocked = false;
            for (std::size_t i = 0; i + 2 < mesh.indices.size() && !blocked; i += 3) {
                const Vec3 a = TransformPoint(toWorld, mesh.positions[mesh.indices[i]]);
                const Vec3 b = TransformPoint(toWorld, mesh.positions[mesh.indices[i + 1]]);
                const Vec3 c = TransformPoint(toWorld, mesh.positions[mesh.indices[i + 2]]);
                blocked = SegmentHits(eye, target, a, b, c) >= 0;
            }
            EXPECT_FALSE(blocked) << renderer->Owner().Name() << " hides the car's point " << onCar.x << ", " << onCar.y
                                  << ", " << onCar.z;
        }
    }
}

}  // namespace
}  // namespace dustline
