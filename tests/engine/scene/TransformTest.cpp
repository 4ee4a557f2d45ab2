/*
 * Checks how a Transform combines its own position, rotation and scale with those of its
 * ancestors, in both directions: local values set and world values read, or world values set and
 * local ones derived. Mirroring has two tests of its own, because a rotation cannot hold a flip
 * and the reported pose must still agree with the matrix. The last two tests change the hierarchy
 * itself, and the root counts need an active scene that holds nothing but the test's own objects.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using TransformTest = EngineTest;

// A quaternion and its negative describe the same turn, so the dot product may come out as 1 or
// -1. Comparing the components would fail on the sign alone.
void ExpectSameRotation(Quat actual, Quat expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1, 1e-4f) << "rotations differ";
}

TEST_F(TransformTest, ChildrenFollowTheirParentsPose) {
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    Transform& child = SceneObject::Create("Child", parent).GetTransform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    child.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by (1, 2, 3).
    ExpectNear(child.Position(), {3, 2, 3});  // forward of a parent turned 90° about y is +x
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.WorldScale(), Vec3(2));
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});

    // Nothing is set on the child below, yet its revision has to change, or whoever caches by
    // revision would keep a stale world pose.
    const std::uint32_t revision = child.Revision();
    parent.Translate({0, 1, 0}, Space::World);
    EXPECT_NE(child.Revision(), revision);
    ExpectNear(child.Position(), {3, 3, 3});
}

TEST_F(TransformTest, EulerAnglesReadBackBetweenZeroAnd360) {
    Transform& transform = SceneObject::Create("Turned").GetTransform();
    transform.SetLocalEulerAngles({-30, 370, 45});
    ExpectNear(transform.LocalEulerAngles(), {330, 10, 45}, 1e-2f);
}

TEST_F(TransformTest, AMirroredParentMirrorsWorldRotationsAndScale) {
    Transform& mirror = SceneObject::Create("Mirror").GetTransform();
    mirror.SetLocalScale({-1, 1, 1});
    Transform& child = SceneObject::Create("Child", mirror).GetTransform();
    child.SetLocalEulerAngles({0, 30, 0});
    child.SetLocalPosition({1, 0, 0});

    ExpectNear(child.Position(), {-1, 0, 0});
    // A flip across x reverses turns about y, so the local 30° shows as -30° in the world. The
    // flip itself stays in the x scale.
    ExpectSameRotation(child.Rotation(), FromEuler({0, -30, 0}));
    ExpectNear(child.WorldScale(), {-1, 1, 1});
    EXPECT_TRUE(IsMirrored(child.LocalToWorld()));
    // The matrix agrees with the pose that it reports.
    ExpectNear(TransformVector(child.LocalToWorld(), kRight), child.Right() * -1.0f);
    ExpectNear(TransformVector(child.LocalToWorld(), kForward), child.Forward());

    child.SetRotation(FromEuler({0, 50, 0}));
    ExpectSameRotation(child.Rotation(), FromEuler({0, 50, 0}));
    ExpectSameRotation(child.LocalRotation(), FromEuler({0, -50, 0}));
}

TEST_F(TransformTest, PoseAndMatrixAgreeThroughChainsOfMirrors) {
    // Uniform sizes, so that nothing shears: then the reported pose rebuilds the matrix exactly.
    const Vec3 scales[] = {{-1, 1, 1}, {2, -2, 2}, {1, 1, 1}, {-0.5f, -0.5f, 0.5f}};
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        Transform& link = SceneObject::Create("Link", parent ? Ref<Transform>(parent) : nullptr).GetTransform();
        link.SetLocalPosition({float(i), 1, -2});
        link.SetLocalEulerAngles({15.0f * i, 40 - 25.0f * i, 10});
        link.SetLocalScale(scales[i]);
        // The sizes work out at 1, 2, 2 and 1 along the chain, while the signs flip differently at
        // each link. Position, rotation and scale together must absorb them.
        const Mat4 rebuilt = ComposeMatrix(link.Position(), link.Rotation(), link.WorldScale());
        for (int column = 0; column < 4; ++column) ExpectNear(Vec3(rebuilt[column]), Vec3(link.LocalToWorld()[column]));
        parent = &link;
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    parent.SetPose({5, 0, 0}, FromEuler({0, 90, 0}));
    // Under this parent, the world position (1, 2, 3) becomes the local (-1.5, 1, 2): minus (5, 0,
    // 0), turned back by 90°, then divided by (2, 2, -2).
    parent.SetLocalScale({2, 2, -2});
    Transform& moved = SceneObject::Create("Moved").GetTransform();
    moved.SetPose({1, 2, 3}, FromEuler({10, 20, 30}));

    moved.SetParent(parent);
    ExpectNear(moved.Position(), {1, 2, 3});
    ExpectSameRotation(moved.Rotation(), FromEuler({10, 20, 30}));
    ExpectNear(moved.WorldScale(), {1, 1, 1});
    EXPECT_EQ(Scenes::Active().Roots().size(), 1u);

    moved.SetParent(nullptr, Keep::LocalPose);
    ExpectNear(moved.Position(), moved.LocalPosition());
    EXPECT_EQ(Scenes::Active().Roots().size(), 2u);
    EXPECT_THROW(parent.SetParent(parent), Error);
}

TEST_F(TransformTest, ChildrenAreFoundByPathAndReordered) {
    Transform& root = SceneObject::Create("Root").GetTransform();
    Transform& a = SceneObject::Create("A", root).GetTransform();
    SceneObject::Create("B", root);
    Transform& deep = SceneObject::Create("Deep", a).GetTransform();
    deep.Owner().SetActive(false);
    EXPECT_EQ(root.Find("A/Deep").Get(), &deep) << "inactive children are found too";
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
    EXPECT_THROW(root.Child(2), Error);

    // An index past the end is clamped to the last place, here 1 of two children, whereas Child(2)
    // above throws.
    a.SetSiblingIndex(5);
    EXPECT_EQ(root.Child(1).Owner().Name(), "A");
    EXPECT_EQ(a.SiblingIndex(), 1);
}

}  // namespace
}  // namespace dustline
