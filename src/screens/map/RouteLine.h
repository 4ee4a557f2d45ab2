#pragma once

#include <vector>

#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

enum class RouteLineViewEvent { AnimationEnd };

/// The dotted path between the level markers. Every child of its object is one dot, named with the number of the
/// level it leads to, "_" and a running part ("8_2"); the dots of one stretch appear in the order of the children.
class RouteLineView : public View {
public:
    static constexpr float kDotInterval = 0.2f;  // s between two dots of a revealed stretch

    Ref<SceneObject> markers;

    void Describe(Members& members) override;

    /// Shows every dot of the stretches up to `level`, at once.
    void JumpTo(int level);
    /// Shows the stretches before `level` at once, then reveals the stretch into `level` dot by dot and raises
    /// `AnimationEnd`. A stretch without dots ends at once.
    void MoveTo(int level);
    /// Ends a running reveal.
    void Dispose();
    bool Revealing() const { return reveal_.Running(); }

    /// The level that a dot's name leads to; 0 for a name that is no dot's.
    static int LevelOf(std::string_view dotName);

private:
    Routine RevealDots();

    std::vector<Ref<SceneObject>> dots_;  // still to be revealed
    RoutineHandle reveal_;
};

class RouteLineMediator : public Mediator<RouteLineView> {
    Inject<ILevelModel> levelModel{this};
    Inject<IPlayerModel> playerModel{this};

    void OnRegister() override;
    void OnRemove() override;
    void OnAnimationEnd();
};

}  // namespace dustline
