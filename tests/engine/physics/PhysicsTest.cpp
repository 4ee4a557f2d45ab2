/*
 * Small scenes are stepped through the physics engine, and where bodies end up, what they were
 * told and what rays hit is compared with values worked out from the geometry. StaticBox and
 * FallingBall build the objects; RunSeconds or RunFrames moves time on, and nothing is read from a
 * Rigidbody as a result before that. Listener counts the callbacks on its own object, while Faulty
 * throws from one. The tests share world state such as gravity and layer rules, so each sets what
 * it needs before stepping.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Counts what physics tells its object.
struct Listener final : Component {
    int entered = 0, left = 0, collisions = 0;
    Ref<Collider> lastOther;
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override {
        ++entered;
        lastOther = other;
    }
    void OnTriggerExit(Collider&) override { ++left; }
    void OnCollisionEnter(const Collision& collision) override {
        ++collisions;
        lastCollision = collision;
    }
};

/// Fails whenever physics tells it anything.
struct Faulty final : Component {
    void OnTriggerEnter(Collider&) override { throw Error("the gate is broken"); }
};

// Has a collider but no Rigidbody, so it stays put unless a test adds one, as the friction test
// does for its crate. The size is the full extent about the centre: a height of 1 at y = -0.5 puts
// the top at y = 0.
SceneObject& StaticBox(std::string name, Vec3 position, Vec3 size, int layer = 0) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    object.Add<BoxCollider>().SetSize(size);
    return object;
}

Rigidbody& FallingBall(Vec3 position, float radius = 0.5f) {
    SceneObject& object = SceneObject::Create("Ball");
    object.GetTransform().SetPosition(position);
    object.Add<SphereCollider>().SetRadius(radius);
    return object.Add<Rigidbody>();
}

/// A slab 20 m square whose top rises 4 m from x = -10 to x = 10, in the object's space.
std::shared_ptr<Mesh> SlopeMesh() {
    // The surface climbs 4 m over 20 m, a slope of 0.2, so its height at x is 2 + 0.2x: 3 m at x =
    // 5.
    MeshData data;
    data.positions = {{-10, 0, -10}, {10, 4, -10}, {10, 4, 10}, {-10, 0, 10}};
    // Clockwise seen from above, so that the faces look up.
    data.indices = {0, 3, 2, 0, 2, 1};
    return std::make_shared<Mesh>(std::move(data));
}

class PhysicsTest : public EngineTest {};

TEST_F(PhysicsTest, ABodyFallsAndComesToRestOnABox) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ball = FallingBall({0, 5, 0});
    RunSeconds(0.5f);
    EXPECT_LT(ball.Position().y, 4.0f) << "it falls";
    RunSeconds(3);
    // The ground's top is at y = 0, so a resting ball has its centre one radius, 0.5 m, above it.
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "the drawn pose follows";
}

TEST_F(PhysicsTest, AMirroredMeshCollidesAndFacesAsItIsDrawn) {
    // Mirrored in x, the slope rises towards -x: the ball rests on it where the drawn surface is, and a ray finds
    // the surface's normal leaning the mirrored way.
    for (const float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        SceneObject& ground = SceneObject::Create("Slope");
        ground.GetTransform().SetLocalScale({mirror, 1, 1});
        ground.Add<MeshCollider>().SetMesh(SlopeMesh());

        RaycastHit hit;
        // At x = 5 for the plain slope and x = -5 for the mirrored one the surface is 3 m high, so
        // both passes expect the same hit height. Multiplying x by the mirror sign lets one set of
        // checks serve both.
        ASSERT_TRUE(Physics::Raycast({{5 * mirror, 10, 0}, -kUp}, 20, hit));
        EXPECT_NEAR(hit.point.y, 3, 1e-3f);
        EXPECT_LT(hit.normal.x * mirror, -0.1f) << "leans away from the high side";
        EXPECT_GT(hit.normal.y, 0.9f);

        Rigidbody& ball = FallingBall({5 * mirror, 4, 0});
        RunSeconds(1.2f);
        const Vec3 rolled = ball.Position();
        EXPECT_LT(rolled.x * mirror, 4.5f) << "it rolls downhill";
        const float surface = 2 + 0.2f * rolled.x * mirror;
        // The ball touches the slope along the surface's normal, not straight below its centre.
        // Measured vertically, the centre is therefore 0.5 / cos(atan 0.2), about 0.51 m, above
        // the surface.
        EXPECT_NEAR(rolled.y, surface + 0.5f / std::cos(std::atan(0.2f)), 0.03f) << "on the surface";
        // Both slopes span x from -10 to 10. Left in place, the plain one would cross the mirrored
        // one, and the next pass would test a mixture of the two.
        DestroyNow(ground);
        DestroyNow(ball.Owner());
    }
}

TEST_F(PhysicsTest, ATriggerHearsABodyEnterAndLeaveOnceEach) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& gate = SceneObject::Create("Gate");
    gate.GetTransform().SetPosition({0, 3, 0});
    SphereCollider& zone = gate.Add<SphereCollider>();
    zone.SetRadius(1);
    zone.SetTrigger(true);
    // The throwing component shares the gate with the Listener, so the gate's counts also show
    // that an error in one component does not cost its neighbour the call.
    gate.Add<Faulty>();
    Listener& gateHears = gate.Add<Listener>();

    // One ball falls through the sphere; the other through the corner of its box, outside the sphere.
    Rigidbody& through = FallingBall({0, 6, 0}, 0.2f);
    Listener& ballHears = through.Owner().Add<Listener>();
    // The ball passes sqrt(0.85² + 0.85²), about 1.20 m, from the axis of the sphere. That is more
    // than the two radii together, 1.1 m, yet within the sphere's bounding box, which reaches 1 m
    // along x and z. A test of bounds alone would report an entry here.
    Rigidbody& past = FallingBall({0.85f, 6, 0.85f}, 0.1f);
    Listener& pastHears = past.Owner().Add<Listener>();
    RunSeconds(3);

    EXPECT_TRUE(TakeError("the gate is broken")) << "an error in one call is logged, and the others still run";
    EXPECT_EQ(gateHears.entered, 1);
    EXPECT_EQ(gateHears.left, 1);
    EXPECT_EQ(gateHears.lastOther.Get(), through.Owner().Get<SphereCollider>().Get());
    EXPECT_EQ(ballHears.entered, 1) << "the body hears the trigger too";
    EXPECT_EQ(ballHears.left, 1);
    EXPECT_EQ(pastHears.entered, 0) << "near the shape is not in it";
    EXPECT_LT(through.Position().y, 0.3f) << "a trigger stops nothing";
    EXPECT_EQ(gateHears.collisions, 0);
    EXPECT_EQ(ballHears.collisions, 1) << "it lands on the ground once";
    // The collision is told from the ball's side: the normal points from the ground up to the
    // ball, and the relative velocity is the ball's downward speed at impact.
    EXPECT_GT(ballHears.lastCollision.normal.y, 0.9f);
    EXPECT_LT(ballHears.lastCollision.relativeVelocity.y, -1);
}

TEST_F(PhysicsTest, RaysSeeTheLayersAskedForAndTriggersOnlyWhenAsked) {
    constexpr int kCrates = 3;
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    StaticBox("Crate", {0, 1, 0}, {1, 1, 1}, kCrates);
    SceneObject& zone = StaticBox("Zone", {0, 4, 0}, {2, 2, 2});
    zone.Get<BoxCollider>()->SetTrigger(true);
    const Ray down{{0, 10, 0}, -kUp};

    struct Case {
        LayerMask mask;
        Triggers triggers;
        const char* expected;
        float distance;
    };
    // From y = 10 the zone's top at 5 is 5 m away, the crate's at 1.5 is 8.5 m and the ground's at
    // 0 is 10 m. The empty mask sees both layers used here. In the last case triggers count, but
    // the zone is on layer 0 and the mask leaves it out.
    for (const Case& test : {Case{{}, Triggers::Ignore, "Crate", 8.5f}, Case{{}, Triggers::Hit, "Zone", 5},
                             Case{~LayerMask::Of(kCrates), Triggers::Ignore, "Ground", 10},
                             Case{LayerMask::Of(kCrates), Triggers::Hit, "Crate", 8.5f}}) {
        SCOPED_TRACE(test.expected);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(down, 100, test.mask, hit, test.triggers));
        EXPECT_EQ(hit.collider->Name(), test.expected);
        EXPECT_NEAR(hit.distance, test.distance, 1e-3f);
        ExpectNear(hit.normal, kUp);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(down, 5, hit)) << "the crate lies beyond 5 m";

    // The hits are expected nearest first: 5, 8.5 and 10 m.
    const std::vector<RaycastHit> all = Physics::RaycastAll(down, 100, {}, Triggers::Hit);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->Name(), "Zone");
    EXPECT_EQ(all[1].collider->Name(), "Crate");
    EXPECT_EQ(all[2].collider->Name(), "Ground");

    // This sphere spans y from 1.3 to 2.3 and cuts only the crate's top at 1.5. The next two span
    // 2.3 to 3.3 and reach only the zone, whose underside is at 3, so they find something only
    // when triggers are asked for.
    EXPECT_EQ(Physics::OverlapSphere({0, 1.8f, 0}, 0.5f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 2.8f, 0}, 0.5f, {}, Triggers::Hit).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 2.8f, 0}, 0.5f).empty());
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
    constexpr int kGhosts = 9;
    Physics::IgnoreLayerCollision(kGhosts, 0);
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ghost = FallingBall({0, 2, 0});
    ghost.Owner().SetLayer(kGhosts);
    Rigidbody& solid = FallingBall({3, 2, 0});
    RunSeconds(1.5f);
    EXPECT_LT(ghost.Position().y, -2);
    EXPECT_NEAR(solid.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, FrictionDecidesWhetherABoxSlidesDownASlope) {
    const Quat tilt = AngleAxis(20, kRight);  // falling away along +z
    SceneObject& slope = StaticBox("Slope", {}, {20, 1, 40});
    slope.GetTransform().SetRotation(tilt);
    // The slab and the crate are each half a metre thick about their centres, so one metre along
    // the tilted up axis makes them meet. The crate itself starts level, and the first 1.5 s let
    // it settle onto the slope before its place is noted.
    SceneObject& crate = StaticBox("Crate", tilt * Vec3(0, 1, 0), {1, 1, 1});
    Rigidbody& body = crate.Add<Rigidbody>();
    crate.Get<BoxCollider>()->SetFriction(2);
    RunSeconds(1.5f);
    const Vec3 gripping = body.Position();
    RunSeconds(1);
    EXPECT_LT(glm::length(body.Position() - gripping), 0.02f) << "it grips";

    // The friction changes on a collider already in use and at rest, so the new value has to reach
    // a body that may have gone to sleep.
    crate.Get<BoxCollider>()->SetFriction(0);
    RunSeconds(1);
    EXPECT_GT(glm::dot(body.Position() - gripping, tilt * kForward), 0.3f) << "on ice it slides";
}

TEST_F(PhysicsTest, AnExplosionPushesBodiesAwayByTheirDistance) {
    Physics::SetGravity({});
    const Vec3 origin{0, 0, 0};
    Rigidbody& near = FallingBall({2, 0, 0});
    Rigidbody& far = FallingBall({0, 0, -7});
    Rigidbody& outside = FallingBall({0, 12, 0});
    for (Rigidbody* body : {&near, &far, &outside}) body->AddExplosionForce(100, origin, 10, 0, ForceMode::Impulse);
    RunFrames(1);
    EXPECT_GT(near.Velocity().x, 0);
    EXPECT_LT(far.Velocity().z, 0);
    EXPECT_GT(glm::length(near.Velocity()), 2 * glm::length(far.Velocity()));
    // The push fades linearly to nothing at the radius: 100 × (1 - 2/10) = 80 for the near ball
    // and 100 × (1 - 7/10) = 30 for the far one, which also satisfies the factor of two above. At
    // 12 m the third ball is out of reach.
    EXPECT_NEAR(glm::length(near.Velocity()), 100 * 0.8f, 1) << "a 1 kg ball at a fifth of the radius";
    EXPECT_EQ(glm::length(outside.Velocity()), 0);

    // An upwards modifier lowers the origin, which lifts what lies level with it.
    Rigidbody& lifted = FallingBall({-3, 0, 0});
    // Lowering the origin by 3 puts it at (0, -3, 0), from where the ball at (-3, 0, 0) lies 45°
    // upwards. With gravity off, all of its upward speed comes from the blast.
    lifted.AddExplosionForce(100, origin, 10, 3, ForceMode::Impulse);
    RunFrames(1);
    EXPECT_GT(lifted.Velocity().y, 10);
}

TEST_F(PhysicsTest, BodiesAreDrawnBetweenTheirLastTwoSteps) {
    Physics::SetGravity({});
    Rigidbody& ball = FallingBall({0, 0, 0});
    ball.SetVelocity({10, 0, 0});
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames(1);
        const float drawn = ball.GetTransform().Position().x;
        EXPECT_LE(drawn, ball.Position().x + 1e-4f);
        // The drawn position may trail the body by at most one step's travel, 10 m/s times the
        // step length. The 1e-4 allows for rounding.
        EXPECT_GE(drawn, ball.Position().x - 10 * Time::kPhysicsStep - 1e-4f);
    }
    // Moving the transform places the body there.
    ball.GetTransform().SetPosition({0, 5, 0});
    RunFrames(1);
    EXPECT_NEAR(ball.Position().y, 5, 1e-4f);
    EXPECT_LT(ball.Position().x, 1);
}

}  // namespace
}  // namespace dustline
