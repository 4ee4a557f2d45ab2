/*
 * Checks that audio events reach the right AudioSource and that the saved volume is applied once.
 * A small context binds just the player model and the audio mediator; the fixture builds a scene
 * around it from JSON, and the tests dispatch events to it.
 */
#include "frame/audio/AudioManagerMediator.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "frame/player/PlayerModel.h"
#include "mvc/Context.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class AudioTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IPlayerModel, PlayerModel>();
        Mediate<AudioManager, AudioManagerMediator>();
    }
};
class AudioTestBootstrap final : public Bootstrap<AudioTestContext> {};
// Registering the bootstrap at static initialisation lets the scene text below create it by name
// as a component.
const Registered<AudioTestBootstrap> kAudioTestBootstrap;

class AudioManagerTest : public EngineTest {
protected:
    // Eight sources, each with a clip a second long: too few for `Fail` and `Explosion`.
    AudioManagerTest() {
        // `sources` collects the quoted names that the manager refers to, and `children` the
        // objects that bear them. The comma is left out for index 0, so the second name is added
        // as `, "Source1"`. Doubled braces are how fmt writes a literal brace.
        std::string sources, children;
        for (int i = 0; i < 8; ++i) {
            sources += fmt::format("{}\"Source{}\"", i ? ", " : "", i);
            children += fmt::format(R"({}{{"name": "Source{}", "components": {{"AudioSource": {{
                "clip": "Sounds/Click", "playOnEnable": false}}}}}})",
                                    i ? ", " : "", i);
        }
        Build(fmt::format(R"({{"name": "Main", "components": {{"AudioTestBootstrap": {{}}}}, "children": [
            {{"name": "Audio", "components": {{"AudioManager": {{"sources": [{}]}}}}, "children": [{}]}}]}})",
                          sources, children));
        RunFrames(1);
    }

    void Send(GameEvent event, AudioClipType clip) { Context::First()->GetDispatcher().Dispatch(event, clip); }
    static AudioSource& Source(int index) {
        return *Scenes::Find("Audio")->FindChild(fmt::format("Source{}", index))->Get<AudioSource>();
    }
};

TEST_F(AudioManagerTest, ASoundPlaysFromItsStartAndAClipWithoutASourceIsPassedOver) {
    // CashOut is expected on source 5 and not on its neighbour 4, which pins the order of the clip
    // types to the order of the sources.
    Send(GameEvent::PlayAudio, AudioClipType::CashOut);
    EXPECT_TRUE(Source(5).IsPlaying());
    EXPECT_FALSE(Source(4).IsPlaying());
    // Moving the position to 0.05 s first makes a restart visible: a sound that simply carried on
    // would be at 0.05 or later.
    Source(5).SetTime(0.05f);
    Send(GameEvent::PlayAudio, AudioClipType::CashOut);
    EXPECT_LT(Source(5).Time(), 0.05f);
    Send(GameEvent::StopAudio, AudioClipType::CashOut);
    EXPECT_FALSE(Source(5).IsPlaying());
    // Neither type has a source among the eight, so the test passes if both events go by without
    // an error.
    Send(GameEvent::PlayAudio, AudioClipType::Explosion);
    Send(GameEvent::StopAudio, AudioClipType::Fail);
}

TEST_F(AudioManagerTest, OnlyTheFirstInitedGivesTheListenerTheSavedVolume) {
    IPlayerModel& player = Context::First()->GetInjector().Get<IPlayerModel>();
    player.Settings()->Volume = 0.25f;
    Context::First()->GetDispatcher().Dispatch(GameEvent::Inited);
    EXPECT_EQ(Audio::Volume(), 0.25f);
    // The volume is changed between the two events; if the second one applied the saved setting
    // again, it would read 0.25 instead of 0.6.
    Audio::SetVolume(0.6f);  // the player's slider
    Context::First()->GetDispatcher().Dispatch(GameEvent::Inited);
    EXPECT_EQ(Audio::Volume(), 0.6f);
}

}  // namespace
}  // namespace dustline
