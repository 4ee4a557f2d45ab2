/*
 * Turns a clip's JSON into sorted keys and events, and samples a track at a given time. Decode
 * parses the bytes and hands them to FromJson, which reads keys through ReadKey and sorts them
 * before it measures the length. Sample relies on that order for its binary search, so keys added
 * in any other way must be sorted too.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/Enums.h"
#include "engine/core/Log.h"

namespace dustline {
namespace {

template <class E>
E EnumOr(const Json& value, E fallback) {
    // A null value gives the fallback, but a misspelt name raises an error instead of quietly
    // becoming the default.
    if (value.IsNull()) return fallback;
    const auto named = ParseEnum<E>(value.AsText());
    if (!named) throw Error("\"{}\" is not one of its values", value.AsText());
    return *named;
}

/// `[time, value]`, where the value is a number, which stands for every component, or a list of up to four.
AnimationClip::Keyframe ReadKey(const Json& key) {
    if (!key.IsArray() || key.Size() < 2) throw Error("a key is [time, value], not {}", key.Dump());
    AnimationClip::Keyframe frame;
    frame.time = key.Items()[0].AsFloat();
    if (key.Size() == 2 && key.Items()[1].IsNumber()) {
        frame.value = Vec4(key.Items()[1].AsFloat());
        return frame;
    }
    const Json& list = key.Size() == 2 && key.Items()[1].IsArray() ? key.Items()[1] : key;
    // The values may also follow the time in one flat list: [0.4, 1, 2, 3] is read from index 1,
    // while [0.4, [1, 2, 3]] has its inner list read from index 0. Both give 1, 2, 3.
    const std::size_t first = &list == &key ? 1 : 0;
    if (list.Size() - first > 4) throw Error("a key has at most four values: {}", key.Dump());
    for (std::size_t i = first; i < list.Size(); ++i)
        frame.value[static_cast<int>(i - first)] = list.Items()[i].AsFloat();
    return frame;
}

}  // namespace

Vec4 AnimationClip::Track::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the first and last keys, so `next` is
    // neither begin() nor end(). With keys at 0 and 0.4, a time of 0.1 gives t = 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float at, const Keyframe& key) { return at < key.time; });
    const Keyframe& from = *(next - 1);
    const float span = next->time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1.0f;
    // Unclamped, because an ease such as OutBack runs past 1 before it settles.
    return LerpUnclamped(from.value, next->value, Eased(ease, t));
}

std::shared_ptr<AnimationClip> AnimationClip::Decode(const AssetFile& file) {
    try {
        auto clip = FromJson(Json::Parse(file.bytes));
        if (clip->name.empty()) {
            const auto cut = file.id.find_last_of("/:");
            clip->name = cut == std::string::npos ? file.id : file.id.substr(cut + 1);
        }
        return clip;
    } catch (const std::exception& error) {
        throw Error("{}{}: {}", file.id, kExtension, error.what());
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& definition) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = definition["name"].TextOr("");
    clip->wrap = EnumOr(definition["wrap"], WrapMode::Once);
    for (const Json& entry : definition["tracks"].Items()) {
        Track track;
        track.path = entry["path"].TextOr("");
        track.property = entry["property"].AsText();
        track.ease = EnumOr(entry["ease"], Ease::InOutSine);
        for (const Json& key : entry["keys"].Items()) track.keys.push_back(ReadKey(key));
        if (track.keys.empty()) throw Error("the track of {} has no keys", track.property);
        // Stable, so two keys at one time keep the file's order and make a jump from the first
        // value to the second.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        clip->length = std::max(clip->length, track.keys.back().time);
        clip->tracks.push_back(std::move(track));
    }
    for (const Json& entry : definition["events"].Items()) {
        Event event{entry["time"].AsFloat(), entry["handler"].AsText()};
        // An event after the last key lengthens the clip: keys up to 0.4 and an event at 0.6 give
        // 0.6.
        clip->length = std::max(clip->length, event.time);
        clip->events.push_back(std::move(event));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return clip;
}

}  // namespace dustline
