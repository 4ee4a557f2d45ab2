#pragma once

#include "engine/render/Camera.h"
#include "frame/types/GameTypes.h"
#include "mvc/View.h"

namespace dustline {

/// The main canvas: one screen at a time under `ScreenContainer`, any number of panels over it under
/// `PanelContainer`. Each is made from the template "GUI/" and its element's name.
class ScreenManager final : public View {
public:
    /// Shown over the screen while something loads.
    Ref<SceneObject> loadingIndicator;
    /// On for every screen but the level map, the garage and the photo screen.
    Ref<Camera> LevelCamera;
    Ref<Transform> ScreenContainer;
    Ref<Transform> PanelContainer;

    /// Puts the indicator second among its siblings.
    void ShowLoader();
    void HideLoader();

    void Describe(Members& members) override;
};

}  // namespace dustline
