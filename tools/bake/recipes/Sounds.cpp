// Sounds synthesised from tones and noise: an engine loop and a tyre loop that the car plays at any pitch, and the
// short effects of the menus and the road, and the ticks of the hazard lights and the counters.

#include <cmath>
#include <vector>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"
#include "engine/core/Log.h"

namespace dustline::bake {
namespace {

using Samples = std::vector<float>;

/// Scales the sound so that its loudest sample reaches `peak`.
void Normalise(Samples& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
}

/// A frequency moved to the nearest one that repeats a whole number of times in `length`, so the loop has no seam.
float Fitted(float frequency, float length) { return std::max(1.0f, std::round(frequency * length)) / length; }

/// A two-pole band-pass filter, as in the usual cookbook.
class BandPass {
public:
    BandPass(float center, float width, float rate) { Tune(center, width, rate); }
    /// Moves the band and keeps what the filter holds, so that a sweep runs smoothly.
    void Tune(float center, float width, float rate) {
        const float w = 2 * kPi * center / rate, q = center / std::max(width, 1.0f);
        const float alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

Samples Engine(const Json& t, int rate) {
    const float length = t["length"].FloatOr(1);
    const auto count = std::size_t(std::lround(length * float(rate)));
    // Fitted by halves, so that the half-speed partial repeats whole too.
    const float firing = 2 * Fitted(t["firing"].FloatOr(48) / 2, length);
    const float attack = t["attack"].FloatOr(0.0015f) * firing;  // of a firing's cycle
    const float rumble = t["rumble"].FloatOr(0.35f), grit = t["grit"].FloatOr(0.12f);
    const float drive = t["drive"].FloatOr(1.8f);
    std::vector<float> harmonics;
    for (const Json& h : t["harmonics"].Items()) harmonics.push_back(h.AsFloat());
    if (harmonics.empty()) harmonics = {1, 0.6f, 0.4f, 0.25f};

    Dice dice(7);
    std::vector<float> phases;
    for (std::size_t k = 0; k < harmonics.size(); ++k) phases.push_back(dice.Range(0, 2 * kPi));
    Samples out(count);
    float smoothed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = float(i) / float(rate);
        float s = rumble * std::sin(2 * kPi * firing * 0.5f * time);
        for (std::size_t k = 0; k < harmonics.size(); ++k)
            s += harmonics[k] * std::sin(2 * kPi * firing * float(k + 1) * time + phases[k]);
        // Each firing opens with a burst of softened noise.
        const float phase = firing * time - std::floor(firing * time);
        smoothed += (dice.Range(-1, 1) - smoothed) * 0.3f;
        s += grit * 4 * smoothed * std::exp(-phase * 7) * Clamp01(phase / attack);
        out[i] = std::tanh(drive * s / 2) / std::tanh(drive);
    }
    Normalise(out, t["volume"].FloatOr(0.7f));
    return out;
}

Samples Tyre(const Json& t, int rate) {
    const float length = t["length"].FloatOr(1.2f);
    const auto count = std::size_t(std::lround(length * float(rate)));
    const std::size_t fade = std::size_t(rate) / 10;
    BandPass band(t["center"].FloatOr(950), t["width"].FloatOr(600), float(rate));
    const float squeal = Fitted(t["squeal"].FloatOr(1320), length), level = t["squealLevel"].FloatOr(0.18f);
    const float wobble = Fitted(5, length);
    Dice dice(11);
    Samples hiss(count + fade);
    for (std::size_t i = 0; i < 2000; ++i) band(dice.Range(-1, 1));  // lets the filter settle
    for (float& s : hiss) s = band(dice.Range(-1, 1));
    Samples out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The loop's start fades in from the noise just past its end, so that the seam joins.
        float noise = hiss[i];
        if (i < fade) {
            float t0 = float(i) / float(fade);
            noise = hiss[i] * t0 + hiss[count + i] * (1 - t0);
        }
        const float time = float(i) / float(rate);
        const float swell = 1 + 0.25f * std::sin(2 * kPi * wobble * time);
        out[i] = noise * swell + level * std::sin(2 * kPi * squeal * time) * swell;
    }
    Normalise(out, t["volume"].FloatOr(0.6f));
    return out;
}

/// Notes one after another, each a soft square that rings on while the next one sounds, the last one dying away.
Samples Chime(const Json& t, int rate) {
    std::vector<float> notes;
    for (const Json& n : t["notes"].Items()) notes.push_back(n.AsFloat());
    if (notes.empty()) notes = {987.77f, 1318.51f};
    const float noteLength = t["noteLength"].FloatOr(0.09f), tail = t["tail"].FloatOr(0.32f);
    const float decay = t["decay"].FloatOr(9);
    const float total = noteLength * float(notes.size() - 1) + tail;
    const auto count = std::size_t(std::lround(total * float(rate)));
    Samples out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = float(i) / float(rate);
        const auto which = std::min(notes.size() - 1, std::size_t(time / noteLength));
        const float since = time - noteLength * float(which);
        const float f = notes[which];
        // A soft square: odd partials, falling away.
        float s = std::sin(2 * kPi * f * since) + 0.3f * std::sin(6 * kPi * f * since) +
                  0.12f * std::sin(10 * kPi * f * since);
        const float attack = Clamp01(since / 0.002f);
        const float fall = which + 1 < notes.size() ? 1 - 0.3f * since / noteLength : std::exp(-decay * since);
        const float end = Clamp01(float(count - i) / (0.01f * float(rate)));
        out[i] = s * attack * fall * end;
    }
    Normalise(out, t["volume"].FloatOr(0.5f));
    return out;
}

/// Ticks at the given times, each a short knock of a tone and a little noise that dies away at once: a relay's
/// click and clack, a counter's tick. The sound lasts `length`, silent after its last tick.
Samples Ticks(const Json& t, int rate) {
    struct Tick {
        float at, tone;
    };
    std::vector<Tick> ticks;
    for (const Json& tick : t["ticks"].Items())
        ticks.push_back({tick.Items().at(0).AsFloat(), tick.Items().at(1).AsFloat()});
    if (ticks.empty()) ticks.push_back({0, 1800});
    const float decay = t["decay"].FloatOr(120), noise = t["noise"].FloatOr(0.3f);
    const float length = std::max(t["length"].FloatOr(0.03f), ticks.back().at + 5 / decay);
    const auto count = std::size_t(std::lround(length * float(rate)));
    Dice dice(23);
    Samples out(count);
    for (const Tick& tick : ticks) {
        BandPass band(tick.tone, tick.tone * 0.5f, float(rate));
        const auto from = std::size_t(std::lround(tick.at * float(rate)));
        // Dies away within five of its time constants.
        const auto last = std::min(count, from + std::size_t(5 / decay * float(rate)));
        for (std::size_t i = from; i < last; ++i) {
            const float since = float(i - from) / float(rate);
            const float envelope =
                Clamp01(since / 0.0006f) * std::exp(-decay * since) * Clamp01(float(last - i) / (0.002f * float(rate)));
            out[i] += envelope * (std::sin(2 * kPi * tick.tone * since) + noise * 3 * band(dice.Range(-1, 1)));
        }
    }
    Normalise(out, t["volume"].FloatOr(0.5f));
    return out;
}

/// Noise swept through a band, with a low thump under it: crashes, landings, rushes of air.
Samples Burst(const Json& t, int rate) {
    const float length = t["length"].FloatOr(0.5f), decay = t["decay"].FloatOr(6);
    const float from = t["from"].FloatOr(2000), to = t["to"].FloatOr(300), width = t["width"].FloatOr(800);
    const float rise = t["rise"].FloatOr(0.005f);  // s to full loudness
    const float thump = t["thump"].FloatOr(0), thumpLevel = t["thumpLevel"].FloatOr(0);
    const auto count = std::size_t(std::lround(length * float(rate)));
    Dice dice(std::uint64_t(from + to));
    Samples out(count);
    const std::size_t block = 64;  // samples between retunings of the band
    BandPass band(from, width, float(rate));
    for (std::size_t i = 0; i < count; ++i) {
        const float time = float(i) / float(rate);
        if (i % block == 0) band.Tune(LerpUnclamped(from, to, time / length), width, float(rate));
        const float envelope =
            Clamp01(time / rise) * std::exp(-decay * time) * Clamp01(float(count - i) / (0.01f * float(rate)));
        const float low = thumpLevel * std::sin(2 * kPi * thump * time * (1 - 0.3f * time / length));
        out[i] = envelope * (band(dice.Range(-1, 1)) + low);
    }
    Normalise(out, t["volume"].FloatOr(0.6f));
    return out;
}

void BakeSounds(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Sounds.json");
    const int rate = tuning["sampleRate"].IntOr(44100);
    out.AddSound("Sounds/EngineLoop", Engine(tuning["engine"], rate), rate);
    // Each further car's engine, by its name: the first car's tuning with what the car changes.
    const Json& engines = tuning["carEngines"];
    for (std::size_t i = 0; i < engines.Size(); ++i) {
        Json engine = tuning["engine"];
        for (std::size_t k = 0; k < engines.Items()[i].Size(); ++k)
            engine.Set(engines.Items()[i].Keys()[k], engines.Items()[i].Items()[k]);
        out.AddSound("Sounds/" + engines.Keys()[i] + "EngineLoop", Engine(engine, rate), rate);
    }
    out.AddSound("Sounds/TyreLoop", Tyre(tuning["tyre"], rate), rate);
    // The short effects, by name: each is a chime, a burst or ticks.
    const Json& effects = tuning["effects"];
    for (std::size_t i = 0; i < effects.Size(); ++i) {
        const std::string& name = effects.Keys()[i];
        const Json& effect = effects.Items()[i];
        const std::string kind = effect["kind"].TextOr("chime");
        if (kind == "chime") {
            out.AddSound("Sounds/" + name, Chime(effect, rate), rate);
        } else if (kind == "burst") {
            out.AddSound("Sounds/" + name, Burst(effect, rate), rate);
        } else if (kind == "ticks") {
            out.AddSound("Sounds/" + name, Ticks(effect, rate), rate);
        } else {
            throw Error("Assets/Recipes/Sounds.json: the effect {} is of no kind that is known: {}", name, kind);
        }
    }
}

const Recipe kSounds("sounds", BakeSounds);

}  // namespace
}  // namespace dustline::bake
