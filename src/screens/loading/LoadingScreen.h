#pragma once

#include "engine/ui/Slider.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// Covers the screen while something loads, with a bar that steps on and on: it tells that the game lives, not how far
/// the load has come.
class LoadingScreenView final : public View {
public:
    Ref<Slider> LoadingBar;

    void Describe(Members& members) override;
};

class LoadingScreenMediator : public Mediator<LoadingScreenView> {
public:
    static constexpr float kStep = 0.1f;  // s of game time

private:
    void OnRegister() override;
    Routine OnTimeTick();
};

}  // namespace dustline
