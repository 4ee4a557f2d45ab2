#pragma once

#include "engine/scene/Transform.h"
#include "mvc/View.h"

namespace dustline {

/// The level scene's root view: where the run starts and ends.
class LevelView : public View {
public:
    Ref<Transform> StartPoint;
    Ref<Transform> FinishPoint;

    void Describe(Members& members) override;
};

}  // namespace dustline
