/*
 * Draws progress along the map as dots, either all at once or with the newest stretch appearing
 * one dot at a time. The mediator chooses between the two when it registers, by the level model's
 * unlock flag, and listens for the end before it starts either. A reveal is a routine that works
 * through a queue of dots and then raises an event, which the mediator passes on as
 * `LevelUnlocked`. Removing the mediator stops the routine.
 */
#include "screens/map/RouteLine.h"

#include <charconv>

#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {

const Registered<RouteLineView> kRouteLineView;

}  // namespace

void RouteLineView::Describe(Members& members) { members.Field("Markers", markers); }

// The whole part before the first "_" has to be a number: "8_2" gives 8, while "8a_2", "_2" and a
// plain "8" give 0.
int RouteLineView::LevelOf(std::string_view dotName) {
    const std::size_t cut = dotName.find('_');
    if (cut == std::string_view::npos || cut == 0) return 0;
    int level = 0;
    const auto [end, error] = std::from_chars(dotName.data(), dotName.data() + cut, level);
    return error == std::errc() && end == dotName.data() + cut ? level : 0;
}

void RouteLineView::JumpTo(int level) {
    for (const Transform* child : GetTransform().Children()) {
        const int leadsTo = LevelOf(child->Owner().Name());
        if (leadsTo > 0) child->Owner().SetActive(leadsTo <= level);
    }
}

// A running reveal is stopped first because it takes its dots from the same queue that is refilled
// here. For level 8, "7_1" is shown, "8_1" is hidden and queued, and "9_1" is hidden.
void RouteLineView::MoveTo(int level) {
    Dispose();
    dots_.clear();
    for (const Transform* child : GetTransform().Children()) {
        SceneObject& dot = child->Owner();
        const int leadsTo = LevelOf(dot.Name());
        if (leadsTo <= 0) continue;
        dot.SetActive(leadsTo < level);
        if (leadsTo == level) dots_.emplace_back(&dot);
    }
    reveal_ = Run(RevealDots());
}

void RouteLineView::Dispose() {
    reveal_.Stop();
    reveal_ = {};
}

Routine RouteLineView::RevealDots() {
    // An empty stretch still ends on the next step, once every marker of the map listens for the end.
    if (dots_.empty()) co_await NextFrame();
    // The wait comes before each dot, so three dots appear after about 0.2, 0.4 and 0.6 seconds,
    // and the end is raised straight after the third.
    while (!dots_.empty()) {
        co_await Seconds(kDotInterval);
        const Ref<SceneObject> dot = dots_.front();
        dots_.erase(dots_.begin());
        if (dot) dot->SetActive(true);
    }
    dispatcher.Dispatch(RouteLineViewEvent::AnimationEnd);
}

void RouteLineMediator::OnRegister() {
    Listen(view->dispatcher, RouteLineViewEvent::AnimationEnd, &RouteLineMediator::OnAnimationEnd);
    const int level = playerModel->LastLevelIndex();
    if (levelModel->UnlockLevel()) {
        view->MoveTo(level);
    } else {
        view->JumpTo(level);
    }
}

void RouteLineMediator::OnRemove() { view->Dispose(); }

void RouteLineMediator::OnAnimationEnd() { Dispatch(GameEvent::LevelUnlocked); }

}  // namespace dustline
