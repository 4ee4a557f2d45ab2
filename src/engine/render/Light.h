#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

/// The sun: parallel light along its forward axis. The renderer uses the one that the render settings name, else
/// the first enabled one.
class Light final : public Component {
public:
    Color color = Color::Hex(0xfff2d9);
    float intensity = 0.9f;
    bool shadows = true;           // casts a shadow map where the quality level has them
    float shadowStrength = 0.65f;  // 0: no darkening, 1: only ambient light in the shade

    void Describe(Members& members) override;
    /// Where the light goes, unit length.
    Vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A soft dark disc laid on whatever lies under an object, for the quality levels without a shadow map. The
/// renderer draws a few of them, nearest the camera first.
class BlobShadow final : public Component {
public:
    float radius = 1.6f;              // m
    float strength = 0.6f;            // darkness at the centre, 0 to 1
    float reach = 3;                  // m below the object that it still darkens, fading with depth
    Vec3 offset;                      // from the object, in its own axes
    bool onlyBelowTopQuality = true;  // hidden where real shadows are drawn

    void Describe(Members& members) override;
    Vec3 Centre() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dustline
