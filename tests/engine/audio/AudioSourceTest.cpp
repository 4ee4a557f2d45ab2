/*
 * Checks audio sources by listening to the mix they produce, with no sound hardware.
 * Audio::StartLoopback sets up a device whose output the test pulls with RenderLoopback, so sound
 * advances by the frames requested. Changes to a source's fields or to the listener reach the
 * device when the engine runs a frame, hence the RunFrames calls before the next render. The last
 * test starts no loopback and checks that sources keep time by engine frames instead.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

constexpr int kRate = 44100;

// Mono sine that peaks at 16000 of 32767, so a lone source at full volume mixes to just under 0.5.
std::shared_ptr<AudioClip> Tone(float hertz, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * kPi * hertz * static_cast<float>(i) / kRate));
    return AudioClip::FromSamples(std::move(samples), 1, kRate);
}

/// Sign changes in the left channel of a loopback mix.
int Crossings(const std::vector<float>& mix) {
    int count = 0;
    // The mix interleaves left and right, so a step of two stays on the left. Zero counts as
    // positive, so silence has no crossings.
    for (std::size_t i = 2; i < mix.size(); i += 2) count += (mix[i - 2] < 0) != (mix[i] < 0);
    return count;
}

float Loudest(const std::vector<float>& mix) {
    float peak = 0;
    for (float sample : mix) peak = std::max(peak, std::abs(sample));
    return peak;
}

class AudioSourceTest : public EngineTest {
protected:
    // The clip may be null, as for a source that plays one-shots alone.
    AudioSource& Speaker(std::shared_ptr<AudioClip> clip, bool loop) {
        AudioSource& source = SceneObject::Create("Speaker").Add<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }
};

TEST_F(AudioSourceTest, PitchRaisesTheFrequencyOfTheMix) {
    Audio::StartLoopback(kRate);
    AudioSource& source = Speaker(Tone(441, 1), true);
    source.Play();
    // A sine crosses zero twice a cycle: 441 Hz over 0.1 s is 44.1 cycles, or about 88 crossings,
    // and pitch 2 doubles that to 176. The tolerances allow for the partial cycle at the ends.
    const int tenth = kRate / 10;
    EXPECT_NEAR(Crossings(Audio::RenderLoopback(tenth)), 88, 3);  // 441 Hz for 0.1 s
    source.pitch = 2;
    RunFrames(1);
    EXPECT_NEAR(Crossings(Audio::RenderLoopback(tenth)), 176, 5);
}

TEST_F(AudioSourceTest, VolumeZeroOnTheSourceOrTheListenerSilencesIt) {
    Audio::StartLoopback(kRate);
    AudioSource& source = Speaker(Tone(300, 1), true);
    source.Play();
    EXPECT_GT(Loudest(Audio::RenderLoopback(2000)), 0.2f);

    source.volume = 0;
    RunFrames(1);
    Audio::RenderLoopback(2000);  // the device eases gain changes in
    EXPECT_LT(Loudest(Audio::RenderLoopback(2000)), 1e-4f);

    // The source goes back to full volume first, so the silence that follows can only come from
    // the listener.
    source.volume = 1;
    Audio::SetVolume(0);
    RunFrames(1);
    Audio::RenderLoopback(2000);
    EXPECT_LT(Loudest(Audio::RenderLoopback(2000)), 1e-4f);
    // Silence does not stop a source; it goes on playing unheard.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndEnds) {
    Audio::StartLoopback(kRate);
    AudioSource& source = Speaker(nullptr, false);
    source.PlayOneShot(Tone(500, 0.05f), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    // Takes 882 frames, 0.02 s of a tone that lasts 0.05 s. The next render adds 0.05 s, which
    // carries it past the end.
    EXPECT_GT(Loudest(Audio::RenderLoopback(kRate / 50)), 0.1f);
    Audio::RenderLoopback(kRate / 20);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Loudest(Audio::RenderLoopback(1000)), 1e-4f);
}

TEST_F(AudioSourceTest, ASuspendedGameIsSilentUntilItResumes) {
    Audio::StartLoopback(kRate);
    AudioSource& source = Speaker(Tone(300, 1), true);
    source.Play();
    SceneObject& overlay = SceneObject::Create("Advert");
    // Suspends everything behind the overlay, the speaker included. The source still reports that
    // it is playing, and destroying the overlay is enough to make it heard again.
    Scenes::SuspendBehind(overlay);
    RunFrames(1);
    Audio::RenderLoopback(2000);
    EXPECT_LT(Loudest(Audio::RenderLoopback(2000)), 1e-4f);
    EXPECT_TRUE(source.IsPlaying());

    DestroyNow(overlay);
    RunFrames(1);
    EXPECT_GT(Loudest(Audio::RenderLoopback(2000)), 0.2f);
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesStillKeepTime) {
    ASSERT_FALSE(Audio::Audible());  // a headless engine is silent
    AudioSource& once = Speaker(Tone(300, 0.5f), false);
    // Built from JSON so that loop and pitch are also read from scene data.
    AudioSource& looped =
        *Build(R"({"name": "Wind", "components": {"AudioSource": {"loop": true, "pitch": 1}}})").Get<AudioSource>();
    looped.clip = Tone(300, 0.5f);
    AudioSource& fast = Speaker(Tone(300, 0.5f), false);
    // At double pitch the half-second clip lasts 0.25 s, so it is over at the first check at 0.3
    // s.
    fast.pitch = 2;
    for (AudioSource* source : {&once, &looped, &fast}) source->Play();
    RunSeconds(0.3f);
    EXPECT_NEAR(once.Time(), 0.3f, 0.05f);
    EXPECT_FALSE(fast.IsPlaying());
    RunSeconds(0.3f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    // After 0.6 s in all, a 0.5 s loop has wrapped once and stands at 0.1 s.
    EXPECT_NEAR(looped.Time(), 0.1f, 0.05f);

    once.Owner().SetActive(false);
    once.Play();  // an inactive source stays quiet, as every call without a device is safe
    EXPECT_FALSE(once.IsPlaying());
}

}  // namespace
}  // namespace dustline
