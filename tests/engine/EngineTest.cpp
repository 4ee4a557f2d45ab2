/*
 * Checks the order of work within a frame, the fixed step on the clocks, and that a relaunch
 * starts from a clean scene and clock. FrameTracer adds a word to one shared list from its
 * callbacks, its tween and its routine, so the list reads as a timeline.
 */
#include "engine/Engine.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// A relaunch does not empty this list, so a test that reads it clears it first.
std::vector<std::string> order;

/// Notes where in the frame each of its steps falls.
class FrameTracer : public Component {
public:
    int physicsSteps = 0;

private:
    void OnFirstFrame() override {
        order.push_back("first frame");
        Run(Trace());
        Tween::Start(*this, 10, [](float) { order.push_back("tween"); });
    }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnUpdate() override { order.push_back("update"); }
    void OnLateUpdate() override { order.push_back("late update"); }
    Routine Trace() {
        for (;;) {
            co_await NextFrame();
            order.push_back("routine");
            co_await EndOfFrame();
            order.push_back("end of frame");
        }
    }
};

using EngineLoop = EngineTest;

TEST_F(EngineLoop, RunsEachFrameInTheAgreedOrder) {
    order.clear();
    FrameTracer& tracer = SceneObject::Create("Tracer").Add<FrameTracer>();
    RunFrames(2);
    // The first frame has no "routine" entry, because the routine begun in it waits for the next
    // frame before its first note.
    EXPECT_EQ(order, (std::vector<std::string>{"first frame", "update", "tween", "late update", "update", "routine",
                                               "tween", "late update", "end of frame"}));
    RunSeconds(1);
    // The 2 frames above and the 30 of this second make 32/30 s, about 1.067 s, which holds 53
    // whole steps of 0.02 s.
    EXPECT_EQ(tracer.physicsSteps, 53) << "50 a second, 1/30 s a frame";
}

TEST_F(EngineLoop, AFixedStepMakesEveryFrameLastAThirtiethOnEveryClock) {
    const double unix = Time::UnixNow();
    RunFrames(30);
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 30);
    EXPECT_FLOAT_EQ(Time::RealDelta(), 1.0f / 30);
    EXPECT_NEAR(Time::RealNow(), 1, 1e-9);
    EXPECT_NEAR(Time::UnixNow() - unix, 1, 1e-6);
}

TEST_F(EngineLoop, StartsAfreshEachTimeInOneProcess) {
    for (int run = 0; run < 3; ++run) {
        SceneObject::Create("Leftover").Add<FrameTracer>();
        // Each run leaves an object and a half-speed clock behind, which the checks after Relaunch
        // would notice if they carried over.
        Time::SetScale(0.5f);
        RunFrames(5);
        Relaunch();
        EXPECT_EQ(Scenes::ObjectCount(), 0);
        EXPECT_EQ(Time::FrameCount(), 0);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_EQ(Scenes::Active().Name(), "Untitled");
    }
    EXPECT_THROW(Engine second(options), Error) << "one engine at a time";
}

}  // namespace
}  // namespace dustline
