#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "driving/effects/SceneEffects.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace dustline {
namespace CarPaint {

/// The material colour that the body's paint multiplies.
inline constexpr std::string_view kColorProperty = "_MainColor";

/// The renderer of the car's painted body, its child "Body"; empty for another object.
Ref<MeshRenderer> BodyRenderer(const SceneObject& car);
/// Makes the body's first material its paint. A body whose colours are baked into its mesh gets a copy of the mesh
/// in which the faces of its main colour form the first sub-mesh, shaded in grey, under a material of that colour.
/// False when there is nothing to paint.
bool PreparePaint(MeshRenderer& body);
/// The paint applied to that car for good, from its three preference keys; none unless all three are stored.
std::optional<Color> Saved(std::string_view carName);
void Save(std::string_view carName, Color color);
/// Paints the body with the saved colour, else with the car's default from `palette`; leaves it alone otherwise.
void Restore(const SceneObject& car, std::string_view carName, const VehiclePaintView* palette);
void Apply(const SceneObject& car, Color color);

}  // namespace CarPaint
}  // namespace dustline
