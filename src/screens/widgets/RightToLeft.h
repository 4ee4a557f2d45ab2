#pragma once

#include "engine/scene/Component.h"

namespace dustline {

enum class RightToLeftMode {
    Mirror,    // lays out its object and everything under it the other way round
    Keep,      // under a mirrored object, keeps its own layout and its children's
    TurnOver,  // is mirrored with the rest, and its picture turned over too: an arrow then points the other way
};

/// Turns a screen round for a language that reads from the right: every rectangle at the mirrored place of its
/// parent, texts aligned to the other side, rows run from the right and sliders fill from it. It does so when the
/// screen is made and again whenever the language changes its direction. A mirrored screen under a mirrored one
/// turns itself.
class RightToLeft final : public Component {
public:
    RightToLeftMode mode = RightToLeftMode::Mirror;

    void Describe(Members& members) override;
    bool Mirrored() const { return mirrored_; }

private:
    void OnAssembled() override;
    void Follow();

    bool mirrored_ = false;
};

/// Turns the layout of `root` and what lies under it round once; twice gives it back.
void MirrorLayout(SceneObject& root);

}  // namespace dustline
