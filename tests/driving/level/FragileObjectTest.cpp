/*
 * Checks that a prop ignores a slow hit and that a fast one breaks it, fades it and finally
 * deactivates it. Hit builds the prop and a ball, throws the ball and runs one second; the test
 * then inspects what is left in `prop`.
 */
#include <gtest/gtest.h>

#include "driving/level/LevelTriggers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class FragileObjectTest : public EngineTest {
protected:
    /// A prop of two pieces, and a ball tagged "Player" flying into it at that speed.
    void Hit(float speed) {
        // Kinematic pieces stay in place until the prop breaks. A durability of 5 lies between the
        // two speeds used, 4.5 and 8. Sign has neither body nor renderer, so breaking must cope
        // with a bare child.
        prop = &Build(R"({"name": "Fence", "components": {
            "BoxCollider": {"isTrigger": true, "size": [4, 2, 1]}, "FragileObject": {"Durability": 5}},
            "children": [
              {"name": "PieceA", "position": [-1, 0, 0], "components": {"BoxCollider": {"size": [1, 1, 1]},
                "Rigidbody": {"isKinematic": true}, "MeshRenderer": {"materials": [{}]}}},
              {"name": "PieceB", "position": [1, 0, 0], "components": {"BoxCollider": {"size": [1, 1, 1]},
                "Rigidbody": {"isKinematic": true}, "MeshRenderer": {"materials": [{}]}}},
              {"name": "Sign"}]})");
        // Without gravity the ball flies straight. Its front has 2.2 m to go to the trigger, about
        // 0.49 s at speed 4.5, so both speeds arrive within the second that is run.
        SceneObject& ball = Build(R"({"name": "Ball", "tag": "Player", "position": [0, 0, -3],
            "components": {"SphereCollider": {"radius": 0.3}, "Rigidbody": {"useGravity": false}}})");
        RunFrames(1);
        ball.Get<Rigidbody>()->SetVelocity(Vec3(0, 0, speed));
        RunSeconds(1);
    }
    // Points at the prop of the latest Hit without owning it; once that prop is destroyed, it must
    // not be used until the next Hit.
    SceneObject* prop = nullptr;
};

TEST_F(FragileObjectTest, BelowItsDurabilityAPropStandsAboveItItBreaksFadesAndGoes) {
    Hit(4.5f);
    EXPECT_FALSE(prop->Get<FragileObject>()->IsBroken());
    EXPECT_TRUE(prop->FindChild("PieceA")->Get<Rigidbody>()->IsKinematic());
    // Both objects have to go before the second hit, or the old prop would stand in the new ball's
    // way and the name Ball would match two objects.
    DestroyNow(Ref<SceneObject>(*prop));
    DestroyNow(Scenes::Find("Ball"));

    Hit(8);
    const FragileObject& fragile = *prop->Get<FragileObject>();
    ASSERT_TRUE(fragile.IsBroken());
    EXPECT_FALSE(prop->FindChild("PieceA")->Get<Rigidbody>()->IsKinematic()) << "the pieces fall loose";
    EXPECT_LT(fragile.Alpha(), 1);
    EXPECT_FLOAT_EQ(prop->FindChild("PieceB")->Get<MeshRenderer>()->OwnMaterial().GetFloat("_Alpha"), fragile.Alpha());
    // At speed 8 the hit comes about 0.28 s into Hit, leaving 0.72 s of its second; with 3.5 s
    // more this is just over four seconds.
    RunSeconds(3.5f);
    EXPECT_FALSE(prop->Active()) << "gone four seconds after the hit";
}

}  // namespace
}  // namespace dustline
