/*
 * Plays a one-second clip built from JSON and checks what its tracks write, when its event fires,
 * how the wrap modes treat time past the end, and how a track without a target is reported.
 * ClipGauge is both a target of the clip and the recorder of its event calls and change notices.
 */
#include "engine/animation/Animation.h"

#include "engine/scene/Members.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class ClipGauge : public Component {
public:
    float level = 0;
    Color tint;
    int changes = 0;
    int steps = 0;

    // The clip finds the field and the handler by these names, so a change here needs the same
    // change in the JSON below.
    void Describe(Members& members) override {
        members.Field("level", level);
        members.Field("tint", tint);
        members.Handler("NextStep", &ClipGauge::NextStep);
    }
    void OnFieldsChanged() override { ++changes; }
    void NextStep() { ++steps; }
};
const Registered<ClipGauge> kClipGauge;

class AnimationTest : public EngineTest {
protected:
    SceneObject& Animated(std::string_view wrap) {
        // fmt turns each doubled brace into a single one, and the lone pair takes the wrap mode.
        const std::string clip = fmt::format(R"({{"name": "Pulse", "wrap": "{}",
            "events": [{{"time": 0.5, "handler": "NextStep"}}],
            "tracks": [{{"path": "Dial", "property": "scale", "ease": "Linear", "keys": [[0, 0], [1, 2]]}},
                       {{"property": "ClipGauge.level", "ease": "Linear", "keys": [[0, 0], [1, 10]]}},
                       {{"property": "rotation", "ease": "Linear", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}}]}})",
                                             wrap);
        // The clip goes in as an argument, which fmt does not parse, so its braces need no
        // doubling here.
        return Build(fmt::format(R"({{"name": "Meter", "components": {{"ClipGauge": {{}},
            "Animation": {{"clips": [{}]}}}}, "children": [{{"name": "Dial"}}]}})",
                                 clip));
    }
};

TEST_F(AnimationTest, TracksWriteTransformsAndFieldsAndEventsCallHandlers) {
    SceneObject& meter = Animated("Once");
    Animation& animation = *meter.Get<Animation>();
    const Ref<ClipGauge> gauge = meter.Get<ClipGauge>();
    animation.Verify();
    animation.Play();
    RunSeconds(0.5f);
    // Halfway through, each linear track stands at half its range: level 5 of 10, scale 1 of 2, 45
    // of 90 degrees.
    EXPECT_NEAR(gauge->level, 5, 1e-3f);
    ExpectNear(meter.FindChild("Dial")->GetTransform().LocalScale(), Vec3(1));
    ExpectNear(meter.GetTransform().LocalEulerAngles(), {0, 45, 0}, 1e-2f);
    EXPECT_EQ(gauge->steps, 1);
    EXPECT_GT(gauge->changes, 0);

    RunSeconds(1);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that plays once stops at its end";
    EXPECT_FLOAT_EQ(gauge->level, 10);
    EXPECT_EQ(gauge->steps, 1);
    animation.Rewind();
    EXPECT_FLOAT_EQ(gauge->level, 0);
}

TEST_F(AnimationTest, WrapModesLoopAndBounce) {
    struct Case {
        const char* wrap;
        float level;  // after 1.6 s
        int steps;
    };
    // At 1.6 s Loop is 0.6 into its second pass, so the level is 6; PingPong is on its way back at
    // 2 - 1.6 = 0.4, so it is 4. Both cross the event's 0.5 mark twice, at 0.5 s and at 1.5 s.
    for (const Case& entry : {Case{"Loop", 6, 2}, Case{"PingPong", 4, 2}}) {
        SceneObject& meter = Animated(entry.wrap);
        meter.Get<Animation>()->Play();
        RunSeconds(1.6f);
        EXPECT_NEAR(meter.Get<ClipGauge>()->level, entry.level, 1e-3f) << entry.wrap;
        EXPECT_EQ(meter.Get<ClipGauge>()->steps, entry.steps) << entry.wrap;
        DestroyNow(meter);
    }
}

TEST_F(AnimationTest, VerifyNamesATrackThatLeadsNowhere) {
    // This object has an Animation but no ClipGauge, so the track has nothing to write to.
    SceneObject& meter = Build(R"({"name": "Meter", "components": {"Animation": {"clips": [
        {"name": "Bad", "tracks": [{"property": "ClipGauge.level", "keys": [[0, 1]]}]}]}}})");
    try {
        meter.Get<Animation>()->Verify();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("ClipGauge"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace dustline
