#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/SceneObject.h"

// Shared by the scene module's sources only.
namespace dustline::TemplateBuilder {

/// The objects of one file's definitions, with their includes, overrides and fields, in no scene and inactive.
/// A root without a name of its own is called `rootName`, unless that is empty. Raises an error that names the file and
/// the object.
std::vector<SceneObject*> Build(const Json& definitions, std::string_view file, std::string_view rootName = {});

}  // namespace dustline::TemplateBuilder
