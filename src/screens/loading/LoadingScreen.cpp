/*
 * Steps a slider by one every kStep seconds from a routine started at registration, beginning
 * again once it is full.
 */
#include "screens/loading/LoadingScreen.h"

#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<LoadingScreenView> kLoadingScreenView;

}  // namespace

void LoadingScreenView::Describe(Members& members) { members.Field("LoadingBar", LoadingBar); }

void LoadingScreenMediator::OnRegister() { Run(OnTimeTick()); }

Routine LoadingScreenMediator::OnTimeTick() {
    while (true) {
        co_await Seconds(kStep);
        // The wait above comes first, so a missing bar cannot make the loop spin without a pause.
        if (!view->LoadingBar) continue;
        Slider& bar = *view->LoadingBar;
        // On a bar from 0 to 10, the step after 10 shows 1.
        if (bar.Value() == bar.maxValue) bar.SetValue(bar.minValue);
        bar.SetValue(bar.Value() + 1);
    }
}

}  // namespace dustline
