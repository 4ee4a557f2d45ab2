#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/tween/Ease.h"

namespace dustline {

enum class WrapMode { Once, Loop, PingPong };

/// Keyed values and events over time:
///
///     {"name": "Pop", "wrap": "Once", "events": [{"time": 0.4, "handler": "PlayNext"}],
///      "tracks": [{"path": "Icon", "property": "scale", "ease": "OutBack", "keys": [[0, 0], [0.4, 1]]}]}
///
/// A property is "position", "rotation", "scale" or "Component.field" of a float, vector or colour field.
/// The path leads down from the animated object, and the events call handlers on that object.
class AnimationClip final : public Asset {
public:
    struct Keyframe {
        float time = 0;
        Vec4 value;
    };
    struct Track {
        std::string path;
        std::string property;
        Ease ease = Ease::InOutSine;  // between each two keys
        std::vector<Keyframe> keys;

        Vec4 Sample(float time) const;
    };
    struct Event {
        float time = 0;
        std::string handler;
    };

    static constexpr std::string_view kExtension = ".clip.json";
    static std::shared_ptr<AnimationClip> Decode(const AssetFile& file);
    static std::shared_ptr<AnimationClip> FromJson(const Json& definition);

    std::string name;  // the file's, unless the clip gives one
    WrapMode wrap = WrapMode::Once;
    float length = 0;  // s, up to the last key or event
    std::vector<Track> tracks;
    std::vector<Event> events;
};

}  // namespace dustline
