/*
 * Checks how coroutine routines start, wait, end and report errors when a component owns them. The
 * routines write to counters or traces passed by reference, and the tests advance frames or
 * seconds and compare the result. A routine runs up to its first wait as soon as it is started, so
 * expected counts include that first step. The referenced locals must outlive the routine that
 * writes to them.
 */
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class Runner : public Component {};

class RoutineRuns : public EngineTest {
protected:
    // Initialized after the EngineTest base is constructed, and anew for each test.
    Runner& runner = SceneObject::Create("Runner").Add<Runner>();
};

// Counts before waiting, so starting it already gives 1 and three frames bring it to 4.
Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

// Counts after waiting, so one second holds two waits of 0.5 and gives 2.
Routine CountSeconds(int& count, bool real) {
    for (;;) {
        if (real) {
            co_await RealSeconds(0.5f);
        } else {
            co_await Seconds(0.5f);
        }
        ++count;
    }
}

TEST_F(RoutineRuns, RunToTheFirstWaitAtOnceThenOnceAFrame) {
    int count = 0;
    const RoutineHandle handle = runner.Run(CountFrames(count));
    EXPECT_EQ(count, 1);
    RunFrames(3);
    EXPECT_EQ(count, 4);
    handle.Stop();
    EXPECT_FALSE(handle.Running());
    RunFrames(1);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineRuns, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeOnes) {
    int game = 0, real = 0;
    runner.Run(CountSeconds(game, false));
    runner.Run(CountSeconds(real, true));
    RunSeconds(1);
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 2);
    // With the scale at zero, game time stands still and that count stays at 2, while the
    // real-time one goes from 2 to 4.
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 4);
    Time::SetScale(1);
    RunSeconds(1);
    EXPECT_EQ(game, 4);
}

TEST_F(RoutineRuns, EndWithTheirOwnerAndReleaseWhatTheyHold) {
    auto held = std::make_shared<int>(0);
    int count = 0;
    SceneObject& owner = SceneObject::Create("Owner");
    Runner& component = owner.Add<Runner>();
    // The routine keeps a share of held for as long as it exists. A use count back at 1 therefore
    // shows that it was released and not merely paused.
    Routines::Start(component, CountFrames(count), held);
    owner.SetActive(false);
    EXPECT_EQ(held.use_count(), 1) << "an inactive object's routines end";
    RunFrames(1);
    EXPECT_EQ(count, 1);

    owner.SetActive(true);
    const RoutineHandle handle = Routines::Start(component, CountFrames(count), held);
    DestroyNow(owner);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_THROW(component.Run(CountFrames(count)), Error) << "a destroyed component starts none";
}

Routine DestroyOwnOwner(Component& self, std::vector<std::string>& trace) {
    trace.push_back("before");
    co_await NextFrame();
    // This destroys the owner while the routine itself is executing. The code up to the next wait
    // still runs, so "after destroy" is recorded, but the routine is not resumed after that wait.
    DestroyNow(self.Owner());
    trace.push_back("after destroy");
    co_await NextFrame();
    trace.push_back("never");
}

TEST_F(RoutineRuns, MayDestroyTheirOwnObject) {
    std::vector<std::string> trace;
    runner.Run(DestroyOwnOwner(runner, trace));
    RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after destroy"}));
}

Routine Fail() {
    // Waiting first makes the error arise when a frame resumes the routine, not inside the call
    // that starts it.
    co_await NextFrame();
    throw Error("the routine failed");
}

Routine CatchFromInner(std::string& caught) {
    try {
        // An error in the inner routine is rethrown at this co_await, so an ordinary catch block
        // receives it.
        co_await Fail();
    } catch (const Error& error) {
        caught = error.what();
    }
}

TEST_F(RoutineRuns, AnErrorIsLoggedOrReachesTheAwaitingRoutine) {
    int count = 0;
    runner.Run(Fail());
    runner.Run(CountFrames(count));
    std::string caught;
    runner.Run(CatchFromInner(caught));
    RunFrames(2);
    EXPECT_TRUE(TakeError("the routine failed"));
    // One count at the start plus one for each of two frames, although the routine started before
    // it failed.
    EXPECT_EQ(count, 3) << "the frame goes on";
    EXPECT_EQ(caught, "the routine failed");
}

class UpdateMarker : public Component {
public:
    // Must be set before the first frame, because OnUpdate uses it unchecked.
    std::vector<std::string>* trace = nullptr;
    void OnUpdate() override { trace->push_back("update"); }
};

Routine AtEndOfFrames(std::vector<std::string>& trace) {
    for (int i = 0; i < 2; ++i) {
        co_await EndOfFrame();
        trace.push_back("end of frame");
    }
}

TEST_F(RoutineRuns, EndOfFrameWaitsGoOnAfterTheUpdates) {
    std::vector<std::string> trace;
    runner.Owner().Add<UpdateMarker>().trace = &trace;
    runner.Run(AtEndOfFrames(trace));
    RunFrames(3);
    // The routine waits only twice, so the third frame adds just its update.
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "end of frame", "update", "end of frame", "update"}));
}

}  // namespace
}  // namespace dustline
