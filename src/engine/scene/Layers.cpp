#include "engine/scene/Layers.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace dustline {

int LayerNamed(std::string_view name) {
    const Json& layer = Application::Project()["layers"][name];
    if (!layer.IsNumber()) throw Error("There is no layer named \"{}\" in the project", name);
    return layer.AsInt();
}

}  // namespace dustline
