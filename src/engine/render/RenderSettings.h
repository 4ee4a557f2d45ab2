#pragma once

#include "engine/core/Color.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"

namespace dustline {

/// A scene's sky, ambient light and fog. The newest enabled one is in force; without any, these defaults are.
class RenderSettings final : public Component {
public:
    // The sky, from straight up through the horizon to below it.
    Color skyTop = Color::Hex(0x3f7fd0);
    Color skyHorizon = Color::Hex(0xbfdcf0);
    Color skyBottom = Color::Hex(0xc9b89a);
    float cloudCover = 0.35f;  // 0 to 1
    // Light from every direction: the sky's from above, the ground's from below.
    Color ambientSky = Color::Hex(0x8fa9c8);
    Color ambientGround = Color::Hex(0x6b5b48);
    // Fog in the colour of the horizon, unless another is given, from `fogStart` to full at `fogEnd`.
    bool fog = true;
    bool fogFromSky = true;
    Color fogColor = Color::Hex(0xbfdcf0);
    float fogStart = 120;  // m
    float fogEnd = 600;    // m
    /// The sun; empty: the first enabled light.
    Ref<Light> sun;

    /// The settings in force: the newest enabled component's, else the defaults.
    static const RenderSettings& Current();

    void Describe(Members& members) override;
    Color EffectiveFogColor() const { return fogFromSky ? skyHorizon : fogColor; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dustline
