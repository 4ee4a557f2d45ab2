/*
 * Registers the level scene's root view and ties its two markers to named fields.
 */
#include "driving/level/LevelView.h"

#include "engine/scene/Members.h"

namespace dustline {
namespace {
const Registered<LevelView> kLevelView;
}

void LevelView::Describe(Members& members) {
    members.Field("StartPoint", StartPoint);
    members.Field("FinishPoint", FinishPoint);
}

}  // namespace dustline
