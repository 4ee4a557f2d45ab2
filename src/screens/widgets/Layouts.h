#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/PointerEvents.h"

namespace dustline {

/// Lays its active children out in a row centred on it, left to right in child order. (The name says where the
/// row lies: across the vertical centre line.)
class VerticallyCenterChildren final : public Component {
public:
    float Spacing = 15;  // canvas units

    void Describe(Members& members) override;
    void Center();

private:
    void OnFirstFrame() override { Center(); }
};

/// Lays its active children out in a column centred on it, the first child on top.
class HorizontallyCenterChildren final : public Component {
public:
    float Spacing = 15;  // canvas units

    void Describe(Members& members) override;
    void Center();

private:
    void OnFirstFrame() override { Center(); }
};

/// Fits its width to its children side by side: a child without a width counts with its label's preferred width.
class VerticalResizeByChildren final : public Component {
public:
    float Spacing = 0;  // canvas units

    void Describe(Members& members) override;
    void Resize();
};

/// Shrinks its object evenly, in the layout pass, until its rectangle fits its parent's with `Margin` to spare on
/// every side: a wide panel then shows whole on a squarer screen. It never grows it.
class ShrinkToFit final : public Component, public LayoutStep {
public:
    float Margin = 24;  // canvas units

    void Describe(Members& members) override;
    void FitSize() override;
};

/// Divides its own rectangle between the cells of its grid.
class GridLayoutDynamicCellSize final : public Component {
public:
    int ColumnCount = 1;
    int RowCount = 1;

    void Describe(Members& members) override;
    void FitContent();

private:
    void OnFirstFrame() override { FitContent(); }
};

/// Plays its object's sound while its object is pressed.
class AudioSource;

class PlaySoundWhenPressed final : public Component, public PointerDownReceiver, public PointerUpReceiver {
public:
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void OnFirstFrame() override;

    Ref<AudioSource> source_;
};

/// Tells of a horizontal swipe of the primary pointer longer than 30 pixels, with its distance (negative: to the left).
class SwipeDetector final : public Component {
public:
    using SwipeCallback = std::function<void(float)>;
    static constexpr float kMinimumSwipe = 30;  // pixels

    SwipeCallback OnSwipe;

private:
    void OnUpdate() override;

    Vec2 downPoint_{};
};

}  // namespace dustline
