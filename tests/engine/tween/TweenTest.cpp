/*
 * Runs tweens through simulated frames and checks the values they write and when they end. Each is
 * tied to an owner, here mostly the fixture's Holder, and the returned handle tells whether it
 * still runs.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class Holder : public Component {
public:
    float value = 0;
};

class TweenTest : public EngineTest {
protected:
    Holder& holder = SceneObject::Create("Holder").Add<Holder>();
};

TEST_F(TweenTest, EasesOutQuadraticallyAndCompletesOnce) {
    int completed = 0;
    Tween::To(holder, holder.value, 10, 1).OnComplete([&] { ++completed; });
    RunSeconds(0.5f);
    // No ease is set, so this also fixes the default: three quarters of the way at half time.
    EXPECT_NEAR(holder.value, 7.5f, 1e-3f);  // 1 - (1 - 0.5)²
    RunSeconds(1);
    EXPECT_FLOAT_EQ(holder.value, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TheLaterOfTwoOnOneValueWritesLast) {
    Tween::To(holder, holder.value, 100, 2).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    const Tween later = Tween::To(holder, holder.value, -1, 1).SetEase(Ease::Linear);
    RunSeconds(1);
    EXPECT_FALSE(later.Running());
    // The later tween runs from 25 to -1 and hides the earlier one, which keeps counting unseen
    // and stands at 95 after 1.9 of its 2 seconds.
    EXPECT_FLOAT_EQ(holder.value, -1) << "it starts from where the earlier had brought the value";
    RunSeconds(0.4f);
    EXPECT_NEAR(holder.value, 95, 1e-3f) << "the earlier one goes on alone";
}

TEST_F(TweenTest, EndsWithItsOwnerAndCanRunInRealTime) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    const Tween moving = Tween::Move(doomed.GetTransform(), {0, 10, 0}, 1);
    const Tween real = Tween::To(holder, holder.value, 1, 1).InRealTime().SetEase(Ease::Linear);
    Time::SetScale(0);
    RunSeconds(0.5f);
    EXPECT_EQ(doomed.GetTransform().Position().y, 0) << "game time stands still";
    EXPECT_NEAR(holder.value, 0.5f, 1e-3f);
    DestroyNow(doomed);
    RunFrames(1);
    EXPECT_FALSE(moving.Running());
    EXPECT_TRUE(real.Running());
}

TEST_F(TweenTest, MayStopItselfWhileItSteps) {
    Tween self;
    int steps = 0;
    // Captured by reference, since self receives its handle after Start has returned.
    self = Tween::Start(holder, 1, [&](float) {
        ++steps;
        self.Stop();
    });
    // Stops a tween that has already ended, and then itself from its own update callback.
    const Tween other = Tween::Start(holder, 1, [&](float) { self.Stop(); }).OnUpdate([&] { other.Stop(); });
    RunFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(other.Running());
}

TEST_F(TweenTest, AnErrorInAStepIsLoggedAndEndsThatTween) {
    const Tween failing = Tween::Start(holder, 1, [](float) { throw Error("the step broke"); });
    const Tween fine = Tween::To(holder, holder.value, 1, 1);
    RunFrames(2);
    EXPECT_TRUE(TakeError("the step broke"));
    EXPECT_FALSE(failing.Running());
    EXPECT_TRUE(fine.Running());
}

}  // namespace
}  // namespace dustline
