#pragma once

#include "engine/core/Color.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"

namespace dustline {

/// A scene's sky, ambient light and fog.
struct Atmosphere {
    // The sky, from straight up through the horizon to below it.
    Color skyTop = Color::Hex(0x3f7fd0);
    Color skyHorizon = Color::Hex(0xbfdcf0);
    Color skyBottom = Color::Hex(0xc9b89a);
    float cloudCover = 0.35f;  // 0 to 1
    // Light from every direction: the sky's from above, the ground's from below.
    Color ambientSky = Color::Hex(0x6f86a3);
    Color ambientGround = Color::Hex(0x574a3b);
    // Fog in the colour of the horizon, unless another is given, from `fogStart` to full at `fogEnd`.
    bool fog = true;
    bool fogFromSky = true;
    Color fogColor = Color::Hex(0xbfdcf0);
    float fogStart = 120;  // m
    float fogEnd = 600;    // m

    void Describe(Members& members);
    Color EffectiveFogColor() const { return fogFromSky ? skyHorizon : fogColor; }
};

/// Puts a scene's atmosphere in force: the newest enabled one is, and without any the defaults are. Its fields
/// are the atmosphere's, side by side with `sun`.
class RenderSettings final : public Component {
public:
    Atmosphere atmosphere;
    /// Empty: the first enabled light.
    Ref<Light> sun;

    static const Atmosphere& Current();
    /// The sun in force; empty when there is no enabled light.
    static Ref<Light> Sun();

    void Describe(Members& members) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dustline
