/*
 * Checks what a car's effects show: body colour, blob shadow, brake and reverse lights, and the
 * burst for a changed coin count. The colour comes from a plain function that reads stored
 * preferences and falls back on a list of defaults. The other effects are built as small objects,
 * then prodded by a quality level or a dispatched event, and judged by which children are active
 * or how many particles exist.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "driving/effects/SceneEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/storage/Preferences.h"

namespace dustline {
namespace {

using EffectsTest = DrivingTest;

TEST_F(EffectsTest, TheBodyColourIsTheBoughtOneOrElseTheCarsDefault) {
    // Twelve entries reach index 11, the last default used below. Armored takes its default from
    // index 6, RamFD from 4 and Evo from 11.
    std::vector<Color> colours(12);
    colours[6] = kRed;
    colours[4] = kWhite;
    // Keys are the car's name followed by r, g or b. Evo gets no blue, so its stored colour is
    // incomplete and must not be used in part.
    Preferences::SetFloat("Evor", 0.1f);
    Preferences::SetFloat("Evog", 0.2f);
    Preferences::SetFloat("Wranglerr", 0.5f);
    Preferences::SetFloat("Wranglerg", 0.5f);
    Preferences::SetFloat("Wranglerb", 0.5f);
    struct Case {
        const char* car;
        std::optional<Color> colour;
    };
    const Case cases[] = {
        {"Wrangler", Color{0.5f, 0.5f, 0.5f, 1}},  // bought
        {"Armored", kRed},                         // its default
        {"RamFD", kWhite},
        {"Evo", colours[11]},  // two of the three keys: the default
        {"Truck", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BodyColour(c.car, colours), c.colour) << c.car;
    // Seven entries end at index 6 while Evo needs 11, so the lookup has to throw rather than read
    // past the end.
    EXPECT_THROW(BodyColour("Evo", std::vector<Color>(7)), Error) << "a short list is the template's fault";
}

TEST_F(EffectsTest, TheBlobShadowShowsBelowTheTopQualityAndTheNewestCarsCounts) {
    SceneObject& first = Build(R"({"name": "First", "components": {"ShadowCast": {"projector": "Blob"}},
        "children": [{"name": "Blob", "components": {"BlobShadow": {}}}]})");
    SceneObject& second = Build(R"({"name": "Second", "components": {"ShadowCast": {"projector": "Blob"}},
        "children": [{"name": "Blob", "components": {"BlobShadow": {}}}]})");
    RunFrames(2);
    // The quality level is global; it is kept here and put back at the end so that later tests do
    // not run at level 1.
    const int quality = Quality::Level();
    // Both cars have started by now, and the later one has taken over: the first has lost its
    // component and the shared instance is the second's.
    EXPECT_FALSE(first.Get<ShadowCast>());
    ASSERT_EQ(ShadowCast::Instance(), second.Get<ShadowCast>().Get());
    Quality::SetLevel(2);
    // Applies the new level at once, with no frame run before the check.
    ShadowCast::Instance()->SetShadow();
    EXPECT_FALSE(second.FindChild("Blob")->ActiveSelf());
    Quality::SetLevel(1);
    ShadowCast::Instance()->SetShadow();
    EXPECT_TRUE(second.FindChild("Blob")->ActiveSelf());
    Quality::SetLevel(quality);
}

TEST_F(EffectsTest, LightsFollowThePedalsAndEveryCoinChangeBurstsOneParticle) {
    SceneObject& lights = Build(R"({"name": "Lights", "components": {"CarLights": {"RedLightModel": "Red",
        "WhiteLightModel": "White"}}, "children": [{"name": "Red"}, {"name": "White"}]})");
    SceneObject& burst = Build(R"({"name": "Burst", "components": {"CoinParticlesControllerView": {},
        "ParticleSystem": {"playOnStart": false, "lifetime": 5}}})");
    RunFrames(1);
    EXPECT_FALSE(lights.FindChild("Red")->ActiveSelf());
    EXPECT_FALSE(lights.FindChild("White")->ActiveSelf());
    Dispatch(GameEvent::Brake, true);
    Dispatch(GameEvent::Reverse, true);
    EXPECT_TRUE(lights.FindChild("Red")->ActiveSelf());
    EXPECT_TRUE(lights.FindChild("White")->ActiveSelf());
    // Ends the brake alone, so only the red model has to go out.
    Dispatch(GameEvent::Brake, false);
    EXPECT_FALSE(lights.FindChild("Red")->ActiveSelf());

    // Each call adds 10 coins but must emit one particle, not ten. No frame runs before the count,
    // and a lifetime of 5 keeps all three alive.
    for (int i = 0; i < 3; ++i) Player().SetCoin(Player().Coin() + 10);
    EXPECT_EQ(burst.Get<ParticleSystem>()->ParticleCount(), 3);
}

}  // namespace
}  // namespace dustline
