#pragma once

#include "engine/render/Capture.h"

namespace dustline {
class Camera;
}

// What capture needs of the renderer.
namespace dustline::Render::Internal {

Picture ReadFrame();
Picture DrawCameraAlone(Camera& camera, int width, int height);

}  // namespace dustline::Render::Internal
