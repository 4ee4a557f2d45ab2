/*
 * Turns layer names and numbers from JSON into layer indices, looking names up in the project's
 * table.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {

int LayerNamed(std::string_view name) {
    const Json& layer = Application::Project()["layers"][name];
    if (!layer.IsNumber()) throw Error("There is no layer named \"{}\" in the project", name);
    return layer.AsInt();
}

int LayerOf(const Json& value) {
    if (value.IsText()) return LayerNamed(value.AsText());
    const int layer = value.AsInt();
    // `LayerMask` shifts a 32-bit value by the layer, so 31 is the highest usable number.
    if (layer < 0 || layer > 31) throw Error("{} is no layer: layers run from 0 to 31", layer);
    return layer;
}

}  // namespace dustline
